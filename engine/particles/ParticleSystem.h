// ParticleSystem: emits, moves and ages camera-facing particles; drawn by the ParticlePass.
//
// A cycle lasts `duration` seconds after `startDelay`; during it particles come from the rate
// over time and from the bursts, and a looping system starts the next cycle at once. Particles
// keep living after emission stops (Stop() or the end of a non-looping cycle); isPlaying stays
// true until the last one is gone, unless Stop() was called. The simulation runs in the
// behaviour's Update in scaled time, drawing from engine::Random so a seeded run repeats.
//
// Rotations are in degrees (the renderer gets radians). Gravity pulls along world -Y at
// 9.81 units/s² times gravityModifier. In Local space particles move with the object.
//
// playOnAwake plays at Awake, which for an active object is inside AddComponent: set a system
// up on an inactive object (as SpawnConfetti does) or call Play() once it is configured.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    enum class StopAction { None, Disable, Destroy };  // once finished and empty

    // Main.
    float duration = 5.0f;
    bool looping = true;
    float startDelay = 0.0f;
    MinMax startLifetime = MinMax::Constant(5.0f);
    MinMax startSpeed = MinMax::Constant(5.0f);
    MinMax startSize = MinMax::Constant(1.0f);
    MinMax startRotation = MinMax::Constant(0.0f);
    ColorPick startColor;
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
    StopAction stopAction = StopAction::None;
    // Emission.
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    ShapeSettings shape;
    // Over lifetime.
    Gradient colorOverLifetime;
    SizeCurve sizeOverLifetime;
    MinMax angularVelocity = MinMax::Constant(0.0f);  // degrees per second
    // Look.
    ParticleLook look = ParticleLook::SoftSpot;
    float aspect = 1.0f;  // height over width of each quad

    void Play();
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    // Advances by `dt` seconds; Update calls it with the frame's scaled delta.
    void Simulate(float dt);

    bool isPlaying() const { return playing_ || (!stopped_ && !particles_.empty()); }
    bool isEmitting() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec4 startColor{1.0f};
        float startSize = 1.0f;
        float rotation = 0.0f;  // degrees
        float angularVelocity = 0.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    // Appends this system's particles as the renderer draws them (world space).
    void AppendQuads(std::vector<render::Particle>& out) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Age(float dt);
    void Emission(float dt);
    void EmitOne();
    void ShapePoint(glm::vec3& position, glm::vec3& direction) const;
    void Finish();

    std::vector<Particle> particles_;
    std::vector<bool> burstFired_;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float rateCarry_ = 0.0f;  // fractional particle owed by the rate
    bool playing_ = false;
    bool stopped_ = true;
};

}  // namespace engine
