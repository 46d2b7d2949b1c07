// The framebuffers a frame goes through: a multisampled scene target, its resolved copy (or
// the window's default framebuffer) and the light's depth map.
#pragma once

#include <GLES3/gl3.h>

namespace engine::render {

class GlTargets {
public:
    GlTargets(int shadowMapSize, int samples, bool toDefaultFramebuffer);
    ~GlTargets();

    GlTargets(const GlTargets&) = delete;
    GlTargets& operator=(const GlTargets&) = delete;

    void Resize(int width, int height);
    void BindScene() const;
    void BindShadow() const;
    // Resolves the multisampled scene into the output (texture or window).
    void Resolve() const;
    void BindOutputForRead() const;

    GLuint ShadowTexture() const { return shadowDepth_; }
    int ShadowSize() const { return shadowSize_; }
    int Samples() const { return samples_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Release();

    int width_ = 0;
    int height_ = 0;
    int samples_;
    int shadowSize_;
    bool toDefault_;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    GLuint outputFbo_ = 0, outputColor_ = 0;
    GLuint shadowFbo_ = 0, shadowDepth_ = 0;
};

}  // namespace engine::render
