// ParticlePass: hands every enabled ParticleSystem's particles to the renderer each frame.
#pragma once

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/graphics/RenderPass.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;
class RenderSystem;

class ParticlePass final : public RuntimeSystem, public RenderPass {
public:
    // Registers with the render system when there is one; systems simulate either way.
    explicit ParticlePass(Runtime& runtime, RenderSystem* render = nullptr);

    void Draw(render::Renderer& renderer) override;

    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    size_t systemCount() const { return systems_.size(); }

private:
    std::vector<ParticleSystem*> systems_;
    std::vector<render::Particle> quads_;  // reused every frame
};

}  // namespace engine
