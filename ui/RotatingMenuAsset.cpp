/*
 * Turns its object by a step scaled to the frame's length, a third of a degree at 60 frames per
 * second.
 */
#include "ui/RotatingMenuAsset.h"

#include <glm/vec3.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotatingMenuAsset::Update() {
    transform()->Rotate(glm::vec3(0.0f, 0.0f, -1.0f) * kDegreesPerSecond *
                        engine::Time::unscaledDeltaTime());
}
