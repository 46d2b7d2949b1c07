// A desktop window with an OpenGL ES 3.0 context (GLFW), polled once per frame.
//
// In the browser it is the page's canvas (emscripten's GLFW, WebGL 2): the desc's size is
// ignored, the canvas's pixels follow the box the page gives it at the device pixel ratio,
// and the browser's touches and viewport changes arrive as events too (BrowserEvents.h).
//
// PollEvents() never blocks, so a browser's frame callback can drive the same loop;
// WaitEvents() is for a desktop loop with nothing new to show. Events are
// queued until FeedInput() hands them to the runtime's input (WindowInput.h); sizes and
// positions are in framebuffer pixels, which differ from window (screen) units on high-DPI
// displays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/WindowEvent.h"

struct GLFWwindow;

namespace engine::platform {

struct WindowDesc {
    std::string title = "Vellmark";
    int width = 540;  // window units; portrait by default
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool visible = true;
};

class Window {
public:
    // Returns null (and fills *error) when there is no display or no GLES3 context.
    static std::unique_ptr<Window> Create(const WindowDesc& desc, std::string* error = nullptr);
    ~Window();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void PollEvents();
    // Blocks until an event comes or `seconds` pass (native only; the browser never waits).
    void WaitEvents(double seconds);
    void SwapBuffers();
    void MakeCurrent();

    // Queues an event from a source beside GLFW (the browser's touches and viewport).
    void Queue(const WindowEvent& event);
    // True once after the window's contents were lost: uncovered, resized, or a canvas whose
    // size was set again (which clears it even at the same size). The next frame must draw.
    bool TakeRedrawRequest();
    // Feeds and clears the queued events; true when one of them asked to close the window.
    bool FeedInput(Input& input);
    bool ShouldClose() const;
    void RequestClose();

    int FramebufferWidth() const;
    int FramebufferHeight() const;
    int WindowWidth() const;
    int WindowHeight() const;
    float PixelRatio() const;  // framebuffer pixels per window unit
    // The refresh rate of the window's monitor (the primary one for a window not made full
    // screen), in Hz; 0 when GLFW does not know it.
    int RefreshRate() const;
    // True where the host calls each frame at the display's pace (the browser's animation
    // frame), so the loop must neither wait nor sleep.
    static constexpr bool PacedByHost() {
#ifdef __EMSCRIPTEN__
        return true;
#else
        return false;
#endif
    }

private:
    explicit Window(GLFWwindow* handle);
    void InstallCallbacks();

    GLFWwindow* handle_ = nullptr;
    std::vector<WindowEvent> events_;
    float cursorX_ = 0.0f;  // framebuffer pixels
    float cursorY_ = 0.0f;
    bool redrawAsked_ = false;
};

}  // namespace engine::platform
