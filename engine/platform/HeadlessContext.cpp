/*
 * Builds an OpenGL ES 3 context on EGL's surfaceless platform: open the display, create the
 * context, make it current with no surface. A step that fails writes its reason to *error when the
 * caller gave one, and Create() returns null. A context that comes back from Create() is already
 * current on the calling thread.
 */
#include "engine/platform/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>

namespace engine::platform {
namespace {

bool HasExtension(const char* list, const char* name) {
    // A null list, which eglQueryString returns when it cannot answer, counts as not having the
    // extension.
    return list && std::strstr(list, name) != nullptr;
}

EGLDisplay OpenSurfacelessDisplay(std::string* error) {
    // Client extensions are asked for without a display, because they decide whether this kind of
    // display can be opened at all.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        if (error) *error = "EGL_MESA_platform_surfaceless is not available";
        return EGL_NO_DISPLAY;
    }
    // The function belongs to an extension, so it is looked up at run time.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        if (error) *error = "eglGetPlatformDisplayEXT is missing";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        if (error) *error = "eglInitialize on the surfaceless platform failed";
        return EGL_NO_DISPLAY;
    }
    return display;
}

EGLContext CreateGles3Context(EGLDisplay display, std::string* error) {
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is checked as well as the
    // result.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        // Some drivers offer no config at all on surfaceless; contexts without one still work.
        config = EGL_NO_CONFIG_KHR;
    }
    // eglCreateContext builds for the API bound to this thread. Had the thread bound desktop
    // OpenGL earlier, the version 3.0 below would be taken as a desktop version.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        if (error) *error = "eglBindAPI(EGL_OPENGL_ES_API) failed";
        return EGL_NO_CONTEXT;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                     EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT && error) *error = "eglCreateContext for GLES 3.0 failed";
    return context;
}

}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::Create(std::string* error) {
    EGLDisplay display = OpenSurfacelessDisplay(error);
    if (display == EGL_NO_DISPLAY) return nullptr;
    EGLContext context = CreateGles3Context(display, error);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        return nullptr;
    }
    // The object owns the context from here on, so if MakeCurrent() fails below, its destructor
    // destroys the context.
    std::unique_ptr<HeadlessContext> headless(new HeadlessContext());
    headless->display_ = display;
    headless->context_ = context;
    if (!headless->MakeCurrent()) {
        if (error) *error = "eglMakeCurrent without a surface failed";
        return nullptr;
    }
    return headless;
}

HeadlessContext::~HeadlessContext() {
    if (!display_) return;
    // EGL puts off destroying a context while it is current, so it is released first. The thread
    // has no current context afterwards.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    // The display is not terminated: EGL displays are shared per process, and terminating one
    // would pull the rug from another context that is still alive.
}

bool HeadlessContext::MakeCurrent() {
    // A driver may refuse a context without surfaces; Create() treats that as a failure.
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

std::string HeadlessContext::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null when no context is current, and a std::string cannot be built from
    // null.
    return name ? name : "";
}

}  // namespace engine::platform
