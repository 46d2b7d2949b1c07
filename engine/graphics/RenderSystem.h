// RenderSystem: draws the frame in the runtime's render step.
//
// Order within a frame: every enabled MeshRenderer on an active object, seen from the main
// camera and lit by the first enabled Light; then the plugged-in passes by their order (the UI
// canvases at kUiPassOrder, particles at kParticlePassOrder); then the debug overlay, which is
// cleared afterwards. Without a main camera only the passes and the overlay draw.
//
// The renderer's size follows the screen size of the runtime's input module, so whoever
// reports a window resize to the input also resizes the frame.
//
// Every frame is recorded, but one that hands the renderer exactly what the last drawn frame
// did is not drawn (StillFrameFilter.h): FrameDrawn() then tells the window loop there is
// nothing new to swap. ReadPixels and SaveScreenshot give the current picture either way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/MeshLibrary.h"
#include "engine/graphics/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/StillFrameFilter.h"

namespace engine {

class Camera;
class MeshRenderer;
class Light;

constexpr int kUiPassOrder = 100;
constexpr int kParticlePassOrder = 200;

class RenderSystem final : public RuntimeSystem {
public:
    RenderSystem(Runtime& runtime, std::unique_ptr<render::Renderer> renderer);
    ~RenderSystem() override;

    // What the frame draws through; the renderer given is behind it.
    render::Renderer& renderer() { return *renderer_; }
    MeshLibrary& meshes() { return *meshes_; }
    DebugOverlay& overlay() { return overlay_; }

    void AddPass(RenderPass* pass, int order);
    void RemovePass(RenderPass* pass);

    void Render() override;

    // Whether the last Render drew anything new; false for a frame equal to the last drawn.
    bool FrameDrawn() const { return renderer_->FrameDrawn(); }
    // The next frame draws even if nothing changed (a window uncovered, a canvas cleared).
    void RedrawNextFrame() { renderer_->RedrawNextFrame(); }
    // Off: every frame draws (benchmarks of the drawing itself).
    void SetSkipStillFrames(bool on) { renderer_->SetSkipping(on); }
    std::uint64_t framesDrawn() const { return renderer_->framesDrawn(); }

    // The last rendered frame, RGBA, top row first.
    render::Image ReadPixels() { return renderer_->ReadPixels(); }
    // Writes the last frame as a PNG; false when the file cannot be written.
    bool SaveScreenshot(const std::string& path);

    // Kept current by the components themselves while they are enabled.
    void Add(MeshRenderer* meshRenderer);
    void Remove(MeshRenderer* meshRenderer);
    void Add(Light* light);
    void Remove(Light* light);
    size_t rendererCount() const { return renderers_.size(); }

private:
    struct Pass {
        RenderPass* pass;
        int order;
    };
    void AdoptExisting();
    void SyncSize();
    render::FrameSettings MakeFrame(const Camera* camera) const;

    Runtime& runtime_;
    std::unique_ptr<render::StillFrameFilter> renderer_;
    std::unique_ptr<MeshLibrary> meshes_;  // before renderer_ goes, so its meshes are freed
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Pass> passes_;
    DebugOverlay overlay_;
    render::PropertyBlock scratch_;
};

}  // namespace engine
