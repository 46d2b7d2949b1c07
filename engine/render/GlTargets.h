// The framebuffers a frame goes through: a multisampled scene target, its resolved copy (or
// the window's default framebuffer) and the light's depth map.
//
// The scene target may be smaller than the output by a scale on each side: a software
// rasteriser pays for every pixel of the 3D pass, so it draws fewer and the resolve stretches
// them, filtered, over the output, where the interface is then drawn at full size. A pixel
// budget lowers the scale further on a large output: a phone's canvas at three device pixels
// per point would otherwise give the rasteriser five times the desktop's scene. GLES 3 only
// stretches a single-sampled source, so a multisampled scene is always drawn at full size.
#pragma once

#include <GLES3/gl3.h>

namespace engine::render {

struct SceneSize {
    int width = 0;
    int height = 0;
};

// The scene's size for an output: each side times the scale, and smaller still when that
// would give more than pixelBudget pixels (0: no budget), but never below a quarter of a side.
SceneSize ScaledSceneSize(int width, int height, float scale, int pixelBudget);

class GlTargets {
public:
    GlTargets(int shadowMapSize, int samples, bool toDefaultFramebuffer, float sceneScale = 1.0f,
              int scenePixelBudget = 0);
    ~GlTargets();

    GlTargets(const GlTargets&) = delete;
    GlTargets& operator=(const GlTargets&) = delete;

    void Resize(int width, int height);
    void BindScene() const;
    void BindShadow() const;
    // Resolves the multisampled scene into the output (texture or window).
    void Resolve() const;
    // The output, for what is drawn after the resolve.
    void BindOutput() const;
    void BindOutputForRead() const;

    GLuint ShadowTexture() const { return shadowDepth_; }
    int ShadowSize() const { return shadowSize_; }
    int Samples() const { return samples_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int SceneWidth() const { return sceneWidth_; }
    int SceneHeight() const { return sceneHeight_; }
    // Whether the scene is drawn smaller than the output.
    bool SceneScaled() const { return sceneWidth_ != width_ || sceneHeight_ != height_; }

private:
    void Release();

    int width_ = 0;
    int height_ = 0;
    int sceneWidth_ = 0;
    int sceneHeight_ = 0;
    float sceneScale_;
    int scenePixelBudget_;
    int samples_;
    int shadowSize_;
    bool toDefault_;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    GLuint outputFbo_ = 0, outputColor_ = 0;
    GLuint shadowFbo_ = 0, shadowDepth_ = 0;
};

}  // namespace engine::render
