/*
 * Runs one emitter's particles from spawn to removal. Update goes through Simulate, which first
 * ages and moves the living particles, then lets Emission add new ones from the bursts and the
 * rate, and last checks whether the system is finished. playing_ means the cycle is still
 * emitting, while stopped_ marks a system that was never played, was stopped or has finished, and
 * keeps Finish from running. AppendQuads reads the result without changing it.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/particles/ParticlePass.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

glm::vec3 DirectionFrom(glm::vec3 v, glm::vec3 fallback) {
    float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

}  // namespace

void ParticleSystem::Awake() {
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    if (auto* pass = gameObject()->runtime().GetSystem<ParticlePass>()) pass->Add(this);
}

void ParticleSystem::OnDisable() {
    if (auto* pass = gameObject()->runtime().GetSystem<ParticlePass>()) pass->Remove(this);
}

void ParticleSystem::Update() {
    Simulate(gameObject()->runtime().time().deltaTime);
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    stopped_ = false;
    time_ = 0.0f;
    delayLeft_ = startDelay;
    rateCarry_ = 0.0f;
    // One flag per burst as of now. Emission stops at the shorter list, so bursts added mid-cycle
    // wait until the flags are next resized.
    burstFired_.assign(bursts.size(), false);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    // Keeps Simulate from calling Finish, so stopAction does not run after a manual stop;
    // remaining particles still age out.
    stopped_ = true;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) return;
    Age(dt);
    if (playing_) Emission(dt);
    if (!playing_ && !stopped_ && particles_.empty()) Finish();
}

void ParticleSystem::Age(float dt) {
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local particles store velocity in the object's space, so world-down gravity is turned into
    // that space to keep pulling downwards when the object is rotated.
    if (simulationSpace == SimulationSpace::Local)
        gravity = transform()->InverseTransformDirection(gravity);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is aged in this
            // pass too. The list's order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
}

void ParticleSystem::Emission(float dt) {
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // With 0.1 s of delay left and a 0.25 s frame, delayLeft_ becomes -0.15 and emission gets
        // 0.15 s.
        dt = -delayLeft_;  // the part of this frame after the delay
    }
    float end = time_ + dt;
    for (size_t i = 0; i < bursts.size() && i < burstFired_.size(); ++i) {
        if (!burstFired_[i] && bursts[i].time <= end && bursts[i].time < duration) {
            burstFired_[i] = true;
            Emit(bursts[i].count);
        }
    }
    float cycleDt = std::min(end, duration) - time_;
    // The fraction is carried so that low rates still emit: at 10 per second, a 0.25 s frame owes
    // 2.5, emits 2 and keeps 0.5 for the next.
    rateCarry_ += rateOverTime * std::max(cycleDt, 0.0f);
    int owed = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(owed);
    Emit(owed);
    time_ = end;
    if (time_ >= duration) {
        // The overshoot is kept, so 5.25 s in a 5 s cycle resumes at 0.25. A zero duration ends
        // even when looping, since fmod by zero gives NaN.
        if (looping && duration > 0.0f) {
            time_ = std::fmod(time_, duration);
            burstFired_.assign(bursts.size(), false);
        } else {
            time_ = duration;
            playing_ = false;
        }
    }
}

void ParticleSystem::ShapePoint(glm::vec3& position, glm::vec3& direction) const {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    switch (shape.shape) {
        case EmitterShape::Sphere:
            position = Random::InsideUnitSphere() * shape.radius;
            direction = DirectionFrom(position, Random::OnUnitSphere());
            return;
        case EmitterShape::Cone: {
            // A point on the base disc; the direction leans out by the same fraction of angle.
            float a = Random::Range(0.0f, glm::two_pi<float>());
            // The square root spreads points evenly over the disc: a quarter of the draws fall
            // within half the radius, which is a quarter of the area.
            float r = std::sqrt(Random::Value());
            glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
            position = radial * (r * shape.radius);
            float lean = glm::radians(shape.angle) * r;
            direction = glm::normalize(up * std::cos(lean) + radial * std::sin(lean));
            return;
        }
        case EmitterShape::Box:
            position = glm::vec3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f),
                                 Random::Range(-0.5f, 0.5f)) *
                       shape.boxSize;
            direction = up;
            return;
    }
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    glm::vec3 direction;
    ShapePoint(p.position, direction);
    p.velocity = direction * startSpeed.Pick();
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform()->TransformPoint(p.position);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    // Kept above zero because AppendQuads divides by it.
    p.lifetime = std::max(startLifetime.Pick(), 1e-4f);
    p.startSize = startSize.Pick();
    p.rotation = startRotation.Pick();
    p.angularVelocity = angularVelocity.Pick();
    p.startColor = startColor.Pick();
    particles_.push_back(p);
}

void ParticleSystem::Finish() {
    // Makes the stop action run once per Play; without it Simulate would come here every frame
    // while the list is empty.
    stopped_ = true;
    if (stopAction == StopAction::Disable) gameObject()->SetActive(false);
    if (stopAction == StopAction::Destroy) Destroy(gameObject());
}

void ParticleSystem::AppendQuads(std::vector<render::Particle>& out) const {
    bool local = simulationSpace == SimulationSpace::Local;
    const glm::mat4& toWorld = transform()->LocalToWorldMatrix();
    float shapeId = static_cast<float>(static_cast<int>(look));  // the renderer's shape ids
    for (const Particle& p : particles_) {
        // Stays below 1, since Age removes a particle once its age reaches its lifetime.
        float t = p.age / p.lifetime;
        float size = p.startSize * sizeOverLifetime.Evaluate(t);
        render::Particle quad;
        quad.position = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        quad.size = glm::vec2(size, size * aspect);
        quad.rotation = glm::radians(p.rotation);
        quad.color = p.startColor * colorOverLifetime.Evaluate(t);
        quad.shape = shapeId;
        out.push_back(quad);
    }
}

}  // namespace engine
