/*
 * Sets up a ParticleSystem as a single shot of spinning rectangles that fall, fade and then remove
 * their object. SpawnConfetti adds the system to an inactive object, MakeConfetti decides when it
 * plays and how it ends, and ApplyConfettiLook fills in look and motion. Activation comes last
 * because it starts playback with the settings present at that moment.
 */
#include "engine/particles/Confetti.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

void MakeConfetti(ParticleSystem& s) {
    ApplyConfettiLook(s);
    s.looping = false;
    s.startDelay = 0.0f;
    s.playOnAwake = true;
    s.stopAction = ParticleSystem::StopAction::Destroy;
}

void ApplyConfettiLook(ParticleSystem& s) {
    s.duration = 1.0f;
    s.startLifetime = MinMax::Between(2.5f, 3.5f);
    s.startSpeed = MinMax::Between(7.0f, 11.0f);
    s.startSize = MinMax::Between(0.12f, 0.22f);
    s.startRotation = MinMax::Between(0.0f, 360.0f);
    s.startColor = ColorPick::Palette({{0.96f, 0.26f, 0.30f, 1},
                                       {1.00f, 0.78f, 0.15f, 1},
                                       {0.25f, 0.78f, 0.38f, 1},
                                       {0.20f, 0.55f, 0.95f, 1},
                                       {0.75f, 0.35f, 0.90f, 1},
                                       {1.00f, 0.50f, 0.75f, 1}});
    s.gravityModifier = 1.0f;
    s.simulationSpace = SimulationSpace::World;
    // The cap equals the burst size, so an empty system has room for the whole burst.
    s.maxParticles = kConfettiCount;
    s.rateOverTime = 0.0f;
    s.bursts = {Burst{0.0f, kConfettiCount}};
    s.shape = {.shape = EmitterShape::Cone, .radius = 0.3f, .angle = 35.0f};
    // Full colour until the last fifth of life, then fade out.
    s.colorOverLifetime.keys = {
        {0.0f, glm::vec4(1.0f)}, {0.8f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
    s.sizeOverLifetime.keys.clear();
    s.angularVelocity = MinMax::Between(-540.0f, 540.0f);
    s.look = ParticleLook::Rectangle;
    s.aspect = 0.55f;
}

ParticleSystem* SpawnConfetti(glm::vec3 position, Transform* parent) {
    GameObject* object = GameObject::Create("Confetti", parent);
    object->transform()->SetLocalPosition(position);
    // Configure before Awake would play it with the defaults: add while inactive.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    MakeConfetti(*system);
    object->SetActive(true);
    // The object destroys itself once its last particle dies, about 3.5 simulated seconds later at
    // the latest, so the pointer must not be kept beyond that.
    return system;
}

}  // namespace engine
