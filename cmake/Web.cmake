# The browser build (configured with emcmake): Debian's emscripten sees none of the host's
# CMake packages, and /usr/include must never reach emcc (its libc headers would shadow
# emscripten's). The header-only libraries come in through a folder of links to their own
# include folders, as system headers, under the names the native build uses.
set(GAME_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${GAME_WEB_INCLUDE})
foreach(lib glm nlohmann stb CLI)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${GAME_WEB_INCLUDE}/${lib} SYMBOLIC)
endforeach()

# Its libc++ (LLVM 14) still keeps the coroutine library under experimental/ and has no
# <source_location>: small headers of ours fill in (cmake/web).
foreach(header coroutine source_location)
  file(CREATE_LINK ${CMAKE_CURRENT_LIST_DIR}/web/${header} ${GAME_WEB_INCLUDE}/${header} SYMBOLIC)
endforeach()
add_compile_options(-isystem ${GAME_WEB_INCLUDE} -Wno-deprecated-experimental-coroutine
  "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/web/compat.h")
# The game catches exceptions (the JSON reader's, the file system's); emscripten ignores them
# unless asked.
add_compile_options(-fexceptions)
# clang's notes on what GCC's build accepts silently (struct/class tags, typeid of a call).
add_compile_options(-Wno-mismatched-tags -Wno-potentially-evaluated-expression)
add_link_options(-fexceptions)

foreach(target glm::glm nlohmann_json::nlohmann_json)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${GAME_WEB_INCLUDE})
endforeach()

# emscripten links its GL, EGL and OpenAL (WebGL 2 and WebAudio) by these names.
set(GLESV2_LIB GL)
set(EGL_LIB EGL)
set(OPENAL_LIBRARY openal)
