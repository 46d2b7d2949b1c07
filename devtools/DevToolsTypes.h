// Registers the content types of the developer tools that run inside the game (the test
// panel and its opener, the frame-time overlay, the font switcher, the folder opener, the
// haptic test, the capture hand, the pointer-turned objects).
#pragma once

void RegisterDevToolsContentTypes();
