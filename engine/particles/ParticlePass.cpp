/*
 * Keeps a list of particle systems, which join and leave as they are enabled and disabled, and
 * gathers their quads into one shared buffer for a single DrawParticles call.
 */
#include "engine/particles/ParticlePass.h"

#include <algorithm>

#include "engine/graphics/RenderSystem.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticlePass::ParticlePass(Runtime& runtime, RenderSystem* render) {
    // Systems enabled before this pass existed had no pass to join, so they are picked up here.
    for (ParticleSystem* system : runtime.scenes().FindObjectsOfType<ParticleSystem>())
        if (system->isActiveAndEnabled()) Add(system);
    if (render) render->AddPass(this, kParticlePassOrder);
}

void ParticlePass::Add(ParticleSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

void ParticlePass::Remove(ParticleSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void ParticlePass::Draw(render::Renderer& renderer) {
    quads_.clear();
    for (const ParticleSystem* system : systems_)
        system->AppendQuads(quads_);
    if (!quads_.empty()) renderer.DrawParticles(quads_);
}

}  // namespace engine
