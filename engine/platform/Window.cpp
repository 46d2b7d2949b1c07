/*
 * Opens a GLFW window with an OpenGL ES 3.0 context and turns GLFW's callbacks into queued
 * WindowEvents. The callbacks run inside PollEvents() or WaitEvents(), reach their Window through
 * GLFW's user pointer and append to events_, which FeedInput() later empties into the input.
 * Requests to repaint travel apart from the queue, in redrawAsked_, so they can be taken without
 * feeding input. A process-wide count of windows decides when GLFW starts and stops.
 */
#include "engine/platform/Window.h"

#include "engine/platform/WindowInput.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/BrowserEvents.h"
#endif

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace engine::platform {
namespace {

int glfwUsers = 0;  // glfwInit/glfwTerminate are process-wide; the last window terminates

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowDesc& desc, std::string* error) {
    // A failed glfwInit leaves the count at 0, so a later Create() tries again.
    if (glfwUsers == 0 && !glfwInit()) {
        if (error) *error = "glfwInit failed (no display?)";
        return nullptr;
    }
    // Counted before the window exists, so the failure path below has to give this one back.
    ++glfwUsers;
    // Hints are global to GLFW and outlast a call, so they are reset before this window's own are
    // set.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, desc.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, desc.visible ? GLFW_TRUE : GLFW_FALSE);
#ifdef GLFW_SCALE_TO_MONITOR  // not in emscripten's GLFW
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
#endif
    // The renderer resolves its own multisampled framebuffer into this one, and a blit into a
    // multisampled target is not allowed in GLES3, so the default framebuffer stays single-sampled.
    glfwWindowHint(GLFW_SAMPLES, 0);
    int width = desc.width;
    int height = desc.height;
#ifdef __EMSCRIPTEN__
    CanvasPixelSize(&width, &height);
#endif
    GLFWwindow* handle = glfwCreateWindow(width, height, desc.title.c_str(), nullptr, nullptr);
    if (!handle) {
        if (error) *error = "glfwCreateWindow failed: no OpenGL ES 3.0 context";
        // With no other window open the count goes from 1 to 0 and GLFW stops; with one open it
        // goes from 2 to 1 and that window keeps working.
        if (--glfwUsers == 0) glfwTerminate();
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window(handle));
    // The swap interval below applies to the current context, so this has to come first.
    window->MakeCurrent();
    glfwSwapInterval(desc.vsync ? 1 : 0);
#ifdef __EMSCRIPTEN__
    InstallBrowserEvents(*window);
#endif
    return window;
}

Window::Window(GLFWwindow* handle) : handle_(handle) {
    // Set before the callbacks go in, since they dereference this pointer. It stays valid because
    // a Window can be neither copied nor moved.
    glfwSetWindowUserPointer(handle_, this);
    InstallCallbacks();
}

Window::~Window() {
    // The window goes before glfwTerminate, which destroys the remaining windows itself and would
    // leave this handle dead.
    glfwDestroyWindow(handle_);
    if (--glfwUsers == 0) glfwTerminate();
}

void Window::InstallCallbacks() {
    glfwSetCursorPosCallback(handle_, [](GLFWwindow* w, double x, double y) {
        Window* me = static_cast<Window*>(glfwGetWindowUserPointer(w));
        // GLFW gives the cursor in window units. With a 540 unit wide window over 1080 pixels the
        // ratio is 2, so x = 100 is stored as 200. The position is kept because the button
        // callback brings none of its own.
        me->cursorX_ = static_cast<float>(x) * me->PixelRatio();
        me->cursorY_ = static_cast<float>(y) * me->PixelRatio();
        me->Queue({.type = WindowEvent::Type::Cursor, .x = me->cursorX_, .y = me->cursorY_});
    });
    glfwSetMouseButtonCallback(handle_, [](GLFWwindow* w, int button, int action, int) {
        Window* me = static_cast<Window*>(glfwGetWindowUserPointer(w));
        me->Queue({.type = WindowEvent::Type::Button,
                   .x = me->cursorX_,
                   .y = me->cursorY_,
                   .code = button,
                   .action = action});
    });
    glfwSetKeyCallback(handle_, [](GLFWwindow* w, int key, int, int action, int) {
        Window* me = static_cast<Window*>(glfwGetWindowUserPointer(w));
        me->Queue({.type = WindowEvent::Type::Key, .code = key, .action = action});
    });
    glfwSetCharCallback(handle_, [](GLFWwindow* w, unsigned codepoint) {
        Window* me = static_cast<Window*>(glfwGetWindowUserPointer(w));
        me->Queue({.type = WindowEvent::Type::Text, .code = static_cast<int>(codepoint)});
    });
    glfwSetScrollCallback(handle_, [](GLFWwindow* w, double x, double y) {
        Window* me = static_cast<Window*>(glfwGetWindowUserPointer(w));
        // These are wheel offsets, not a position, so the pixel ratio is not applied.
        me->Queue({.type = WindowEvent::Type::Scroll,
                   .x = static_cast<float>(x),
                   .y = static_cast<float>(y)});
    });
    glfwSetFramebufferSizeCallback(handle_, [](GLFWwindow* w, int width, int height) {
        Window* me = static_cast<Window*>(glfwGetWindowUserPointer(w));
        me->Queue({.type = WindowEvent::Type::Resize, .width = width, .height = height});
    });
    glfwSetWindowRefreshCallback(handle_, [](GLFWwindow* w) {
        static_cast<Window*>(glfwGetWindowUserPointer(w))->redrawAsked_ = true;
    });
    glfwSetWindowCloseCallback(handle_, [](GLFWwindow* w) {
        Window* me = static_cast<Window*>(glfwGetWindowUserPointer(w));
        me->Queue({.type = WindowEvent::Type::Close});
    });
}

void Window::PollEvents() {
    glfwPollEvents();
}
void Window::WaitEvents(double seconds) {
#ifndef __EMSCRIPTEN__
    // GLFW runs the callbacks before this returns, so whatever ended the wait is already queued. A
    // time of 0 or less returns at once without polling.
    if (seconds > 0.0) glfwWaitEventsTimeout(seconds);
#else
    (void)seconds;
#endif
}

void Window::Queue(const WindowEvent& event) {
    // Done here and not in the GLFW callback, so that a resize queued from another source also
    // asks for a redraw.
    if (event.type == WindowEvent::Type::Resize) redrawAsked_ = true;
    events_.push_back(event);
}

bool Window::TakeRedrawRequest() {
    // Reading clears the flag, so several requests between two calls count as one.
    bool asked = redrawAsked_;
    redrawAsked_ = false;
    return asked;
}
void Window::SwapBuffers() {
    glfwSwapBuffers(handle_);
}
void Window::MakeCurrent() {
    glfwMakeContextCurrent(handle_);
}

bool Window::FeedInput(Input& input) {
    std::vector<WindowEvent> taken;
    taken.swap(events_);  // a callback during feeding would queue into a fresh list
    // The qualifier is needed: a plain FeedInput would find this member, which hides the free
    // function.
    return platform::FeedInput(taken, input);
}

bool Window::ShouldClose() const {
    // Reads GLFW's own flag, which both the user's close and RequestClose() set; it stays set
    // after FeedInput() has emptied the queue.
    return glfwWindowShouldClose(handle_) != 0;
}
void Window::RequestClose() {
    glfwSetWindowShouldClose(handle_, GLFW_TRUE);
}

int Window::FramebufferWidth() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(handle_, &w, &h);
    return w;
}
int Window::FramebufferHeight() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(handle_, &w, &h);
    return h;
}
int Window::WindowWidth() const {
    int w = 0, h = 0;
    glfwGetWindowSize(handle_, &w, &h);
    return w;
}
int Window::WindowHeight() const {
    int w = 0, h = 0;
    glfwGetWindowSize(handle_, &w, &h);
    return h;
}
float Window::PixelRatio() const {
    int ww = WindowWidth();
    // A window of zero width gives 1, which avoids a division by zero.
    return ww > 0 ? static_cast<float>(FramebufferWidth()) / static_cast<float>(ww) : 1.0f;
}

int Window::RefreshRate() const {
    GLFWmonitor* monitor = glfwGetWindowMonitor(handle_);
    if (!monitor) monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    // FramePacer takes a rate of 0 as unknown and falls back to 60 Hz.
    return mode ? mode->refreshRate : 0;
}

}  // namespace engine::platform
