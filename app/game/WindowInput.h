// WindowInput: hands a window's events to the runtime's input module.
//
// The window reports framebuffer pixels with the origin at the top left; the runtime wants
// the origin at the bottom left. The input's screen size follows the framebuffer, so the
// renderer and the camera's screen rays agree with the pointer on high-DPI screens too.
#pragma once

#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/InputEvent.h"

namespace vellmark {

engine::Key ToEngineKey(engine::platform::Key key);

// Feeds the events in order; returns true when one of them asked to close the window.
bool FeedInput(const std::vector<engine::platform::InputEvent>& events, engine::Input& input);

}  // namespace vellmark
