// RenderSystem: draws the frame in the runtime's render step.
//
// Order within a frame: every enabled MeshRenderer on an active object, seen from the main
// camera and lit by the first enabled Light; then the plugged-in passes by their order (the UI
// canvases at kUiPassOrder, particles at kParticlePassOrder); then the debug overlay, which is
// cleared afterwards. Without a main camera only the passes and the overlay draw.
//
// The renderer's size follows the screen size of the runtime's input module, so whoever
// reports a window resize to the input also resizes the frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/MeshLibrary.h"
#include "engine/graphics/RenderPass.h"
#include "engine/render/Renderer.h"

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

    render::Renderer& renderer() { return *renderer_; }
    MeshLibrary& meshes() { return *meshes_; }
    DebugOverlay& overlay() { return overlay_; }

    void AddPass(RenderPass* pass, int order);
    void RemovePass(RenderPass* pass);

    void Render() override;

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
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<MeshLibrary> meshes_;  // before renderer_ goes, so its meshes are freed
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Pass> passes_;
    DebugOverlay overlay_;
    render::PropertyBlock scratch_;
};

}  // namespace engine
