/*
 * Switches off collision for each listed pair in the runtime's shared physics world on waking;
 * nothing here switches a pair back on.
 */
#include "engine/collision/LayerCollisionMatrix.h"

#include "engine/collision/PhysicsSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

void LayerCollisionMatrix::Awake() {
    physics::PhysicsWorld& world = PhysicsSystem::Of(gameObject()->runtime()).world();
    for (const LayerPair& pair : ignoredPairs)
        world.SetLayersCollide(pair.layerA, pair.layerB, false);
}

}  // namespace engine
