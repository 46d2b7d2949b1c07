// The object that owns the test programs' precompiled GoogleTest and GoogleMock headers
// (cmake/Game.cmake): every game_test program reuses them instead of parsing them again.
