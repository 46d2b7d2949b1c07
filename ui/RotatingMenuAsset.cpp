/*
 * Adds a small turn each frame in proportion to its length: a 0.05 s frame gives 1 degree.
 */
#include "ui/RotatingMenuAsset.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

void RotatingMenuAsset::Update() {
    transform()->Rotate(glm::vec3(0.0f, 0.0f, -1.0f) * kDegreesPerSecond *
                        gameObject()->runtime().time().unscaledDeltaTime);
}
