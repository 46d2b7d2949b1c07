// An OpenGL ES 3 context without any window system (EGL surfaceless), for tests, tools and
// benchmarks. There is no default framebuffer: the renderer draws into its own framebuffers.
#pragma once

#include <memory>
#include <string>

namespace engine::platform {

class HeadlessContext {
public:
    // Returns null (and fills *error) when EGL or its surfaceless platform is unavailable.
    static std::unique_ptr<HeadlessContext> Create(std::string* error = nullptr);
    ~HeadlessContext();

    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    bool MakeCurrent();
    std::string RendererName() const;  // GL_RENDERER, e.g. "llvmpipe (...)"

private:
    HeadlessContext() = default;

    void* display_ = nullptr;  // EGLDisplay and EGLContext, kept opaque so EGL stays in this folder
    void* context_ = nullptr;
};

}  // namespace engine::platform
