/*
 * Turns the page's touch and viewport-resize callbacks into WindowEvents queued on a Window.
 * InstallBrowserEvents passes the window to emscripten as user data, and each callback casts it
 * back. Touch positions are scaled by the canvas's pixel size over its CSS size, while a resize
 * first sets the canvas's pixel size from CanvasPixelSize and then queues the same numbers.
 */
#include "engine/platform/BrowserEvents.h"

#include <emscripten/html5.h>

#include <cmath>

#include "engine/platform/Window.h"

namespace engine::platform {
namespace {

constexpr const char* kCanvas = "#canvas";

// CSS pixels to canvas pixels, measured now: the box may have changed since the last event.
float CanvasScale() {
    double cssWidth = 0, cssHeight = 0;
    int width = 0, height = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    // An 800 pixel canvas in a 400 CSS pixel box gives 2, so a touch at 50 lands at 100. A box
    // without width gives 1 instead of a division by zero.
    return cssWidth > 0 ? static_cast<float>(width / cssWidth) : 1.0f;
}

WindowEvent::Type TouchType(int eventType) {
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return WindowEvent::Type::TouchDown;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return WindowEvent::Type::TouchMove;
        default:  // end and cancel
            return WindowEvent::Type::TouchUp;
    }
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* userData) {
    auto* window = static_cast<Window*>(userData);
    const float scale = CanvasScale();
    const WindowEvent::Type type = TouchType(eventType);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that did not cause this event. Without the skip, a second
        // finger touching down would queue another TouchDown for the first.
        if (!touch.isChanged) continue;
        window->Queue({.type = type,
                       .x = static_cast<float>(touch.targetX) * scale,
                       .y = static_cast<float>(touch.targetY) * scale,
                       .code = static_cast<int>(touch.identifier)});
    }
    return EM_TRUE;  // no scrolling, no zoom, no made-up mouse events
}

EM_BOOL OnViewportResize(int, const EmscriptenUiEvent*, void* userData) {
    int width = 0, height = 0;
    // Read first because CanvasPixelSize leaves both numbers alone when the box cannot be
    // measured; the canvas then keeps its size.
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    CanvasPixelSize(&width, &height);
    emscripten_set_canvas_element_size(kCanvas, width, height);
    static_cast<Window*>(userData)->Queue(
        {.type = WindowEvent::Type::Resize, .width = width, .height = height});
    return EM_FALSE;
}

}  // namespace

void CanvasPixelSize(int* width, int* height) {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) !=
            EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth < 1 || cssHeight < 1)
        return;
    // Rounded to the nearest pixel: 333 CSS pixels at a ratio of 1.5 are 499.5, which becomes 500.
    const double ratio = emscripten_get_device_pixel_ratio();
    *width = static_cast<int>(std::lround(cssWidth * ratio));
    *height = static_cast<int>(std::lround(cssHeight * ratio));
}

void InstallBrowserEvents(Window& window) {
    emscripten_set_touchstart_callback(kCanvas, &window, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, &window, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, &window, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, &window, EM_TRUE, OnTouch);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &window, EM_FALSE,
                                   OnViewportResize);
}

}  // namespace engine::platform
