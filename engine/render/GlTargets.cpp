/*
 * Allocates the GL objects a frame is drawn into and switches between them. The constructor
 * creates the shadow map once, while Resize builds the scene and output buffers, so it must run
 * before BindScene or Resolve. A frame draws into the shadow and scene targets, calls Resolve to
 * copy the scene's colour to the output, then BindOutput for what goes on top. Binding a target
 * for drawing also sets the viewport, since their sizes differ. A current GL context is needed
 * throughout, destructor included.
 */
#include "engine/render/GlTargets.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

constexpr float kMinSceneScale = 0.25f;

}  // namespace

SceneSize ScaledSceneSize(int width, int height, float scale, int pixelBudget) {
    scale = std::clamp(scale, kMinSceneScale, 1.0f);
    const double pixels = static_cast<double>(width) * static_cast<double>(height);
    // The budget limits area, so the side scale is a square root: 1000x2000 at 0.5 is 500000
    // pixels, and a budget of 200000 gives about 0.316, hence 316x632. The minimum scale wins over
    // the budget.
    if (pixelBudget > 0 && pixels * scale * scale > pixelBudget) {
        scale = std::max(kMinSceneScale, static_cast<float>(std::sqrt(pixelBudget / pixels)));
    }
    auto scaled = [scale](int side) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * scale)));
    };
    return {scaled(width), scaled(height)};
}

GlTargets::GlTargets(int shadowMapSize, int samples, bool toDefaultFramebuffer, float sceneScale,
                     int scenePixelBudget)
    : shadowSize_(shadowMapSize), toDefault_(toDefaultFramebuffer) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::clamp(samples, 0, static_cast<int>(maxSamples));
    // Scale 1 without a budget makes the scene exactly the output's size, so Resolve blits between
    // equal rectangles, as a multisampled source requires.
    sceneScale_ = samples_ > 0 ? 1.0f : sceneScale;
    scenePixelBudget_ = samples_ > 0 ? 0 : scenePixelBudget;

    glGenTextures(1, &shadowDepth_);
    glBindTexture(GL_TEXTURE_2D, shadowDepth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering with comparison gives each tap a 2x2 blend: softer edges for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GLES 3 treats a sized depth texture with linear filtering as incomplete unless comparison
    // mode is on.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
    GLenum none = GL_NONE;
    // Draw and read buffer choices belong to the bound framebuffer, so they are set while the
    // depth-only one is bound.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlTargets::~GlTargets() {
    Release();
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowDepth_);
}

void GlTargets::Release() {
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteRenderbuffers(1, &sceneColor_);
    glDeleteRenderbuffers(1, &sceneDepth_);
    glDeleteFramebuffers(1, &outputFbo_);
    glDeleteRenderbuffers(1, &outputColor_);
    // GL ignores the name 0 in deletes, so zeroing makes a repeated Release harmless.
    sceneFbo_ = sceneColor_ = sceneDepth_ = outputFbo_ = outputColor_ = 0;
}

void GlTargets::Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    Release();
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    const SceneSize scene = ScaledSceneSize(width_, height_, sceneScale_, scenePixelBudget_);
    sceneWidth_ = scene.width;
    sceneHeight_ = scene.height;

    glGenRenderbuffers(1, &sceneColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    // Colour and depth need the same sample count for a complete framebuffer; 0 gives
    // single-sampled storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, sceneWidth_,
                                     sceneHeight_);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, sceneWidth_,
                                     sceneHeight_);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              sceneDepth_);

    if (!toDefault_) {
        glGenRenderbuffers(1, &outputColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, outputColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glGenFramebuffers(1, &outputFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, outputFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  outputColor_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlTargets::BindScene() const {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, sceneWidth_, sceneHeight_);
}

void GlTargets::BindOutput() const {
    glBindFramebuffer(GL_FRAMEBUFFER, toDefault_ ? 0 : outputFbo_);
    glViewport(0, 0, width_, height_);
}

void GlTargets::BindShadow() const {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
}

void GlTargets::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, toDefault_ ? 0 : outputFbo_);
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      SceneScaled() ? GL_LINEAR : GL_NEAREST);
    // Framebuffer 0 is left bound and the viewport unchanged, so call BindOutput before drawing
    // over the result.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlTargets::BindOutputForRead() const {
    // Changes just the read binding; the draw binding and viewport stay as they were.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, toDefault_ ? 0 : outputFbo_);
}

}  // namespace engine::render
