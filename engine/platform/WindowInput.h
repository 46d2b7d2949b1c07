// WindowInput: the window's queued events handed to the runtime's input module, and the one
// table from GLFW key codes to engine keys.
//
// The window's origin is the top left; the input's is the bottom left, so pointer positions
// flip against the screen height in force when each event came (a resize earlier in the same
// batch counts). The input's screen size follows the framebuffer, so the renderer, the canvas
// and the camera's screen rays agree with the pointer on high-DPI screens too. GLFW reports no
// touches on desktop (a touch screen's taps arrive as the primary button); the browser's
// touches arrive as touch events, flipped the same way, and the input makes the first finger
// the pointer. The vertical wheel reaches the input's scroll.
#pragma once

#include <span>

#include "engine/input/Input.h"
#include "engine/platform/WindowEvent.h"

namespace engine::platform {

// Key::None for a key the game has no name for.
Key KeyFromGlfw(int glfwKey);

// Feeds the events in order; true when one of them asked to close the window.
bool FeedInput(std::span<const WindowEvent> events, Input& input);

}  // namespace engine::platform
