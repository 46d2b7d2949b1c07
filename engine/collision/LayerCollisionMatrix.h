// LayerCollisionMatrix: the pairs of physics layers whose colliders never touch, set on the
// runtime's physics world when the component wakes. A scene that needs fewer contacts than
// every layer against every other carries one; the matrix then holds for the runtime.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

// Two layers, 0..31, in either order; the same layer twice keeps its colliders apart.
struct LayerPair {
    int layerA = 0;
    int layerB = 0;
};

class LayerCollisionMatrix : public Behaviour {
public:
    void Awake() override;

    std::vector<LayerPair> ignoredPairs;
};

}  // namespace engine
