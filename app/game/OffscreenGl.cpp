/*
 * Gets a GL context current, chooses a quality from the driver's name and builds the renderer,
 * leaving everything in the caller's setup. The order is fixed: the driver's name and the renderer
 * both depend on the context made first. A failure returns false at the step that failed, and
 * whatever was made before it stays in the setup.
 */
#include "app/game/OffscreenGl.h"

#include <cstdlib>

#include "engine/platform/HeadlessContext.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"

namespace vellmark {

bool PrepareOffscreenGl(GameAppSetup& setup, std::string* error, std::string* description,
                        engine::render::QualityRequest quality) {
    std::string why;
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as no display.
    if (display && *display) {
        engine::platform::WindowDesc desc;
        desc.width = setup.width;
        desc.height = setup.height;
        desc.visible = false;
        desc.vsync = false;
        setup.hiddenWindow = engine::platform::Window::Create(desc, &why);
        if (setup.hiddenWindow && description) *description = "hidden GLFW window";
    }
    // Tests the window and not DISPLAY, so a window that could not be made also ends up here.
    if (!setup.hiddenWindow) {
        setup.context = engine::platform::HeadlessContext::Create(&why);
        if (!setup.context) {
            if (error) *error = "no GL context for offscreen drawing: " + why;
            return false;
        }
        if (description) *description = "EGL surfaceless";
    }
    std::string driver = engine::render::CurrentGlRendererName();
    engine::render::RenderQuality chosen = engine::render::ChooseQuality(quality, driver);
    // Appends to the context name set above, giving text of the form "EGL surfaceless (driver),
    // ... quality".
    if (description)
        *description += " (" + driver + "), " + engine::render::QualityName(chosen) + " quality";
    setup.renderer = engine::render::GlRenderer::Create(
        engine::render::ForQuality({.width = setup.width, .height = setup.height}, chosen), &why);
    if (!setup.renderer) {
        if (error) *error = "renderer: " + why;
        return false;
    }
    return true;
}

}  // namespace vellmark
