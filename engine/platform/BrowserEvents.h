// BrowserEvents: what the page gives the window beside emscripten's GLFW (browser build only).
//
// Touches on the canvas become touch events, one per finger that changed, in canvas pixels
// with the origin at the top left; the browser's own handling of them (scrolling, zooming,
// the mouse events it would make up) is turned off. A touch the browser cancels (a system
// gesture took it) lifts the finger where it last was. When the viewport changes (a
// rotation, the address bar), the canvas's pixels follow its box and a resize is queued.
#pragma once

namespace engine::platform {

class Window;

// The canvas's box in CSS pixels times the device pixel ratio; keeps the given size when the
// page has no canvas box yet.
void CanvasPixelSize(int* width, int* height);
void InstallBrowserEvents(Window& window);

}  // namespace engine::platform
