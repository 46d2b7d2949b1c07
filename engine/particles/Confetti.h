// The won panel's confetti: one burst of 120 colourful spinning bits that fall with gravity.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class ParticleSystem;
class Transform;

constexpr int kConfettiCount = 120;

// Gives a system confetti's look and motion, leaving when it plays and what it does when done.
void ApplyConfettiLook(ParticleSystem& system);
// Sets a system up as confetti (it plays on awake and removes its object when done).
void MakeConfetti(ParticleSystem& system);
// A new object at `position` (in `parent`'s space, or the world's) playing confetti.
ParticleSystem* SpawnConfetti(glm::vec3 position, Transform* parent = nullptr);

}  // namespace engine
