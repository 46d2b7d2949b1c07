/*
 * Turns a press or release edge into one stored result, which On then narrows for each reader.
 * BeforeUpdate fills either screen_ or world_ and not both, as a screen hit returns before the ray
 * is cast.
 */
#include "engine/collision/PressPick.h"

#include "engine/camera/Camera.h"
#include "engine/collision/PhysicsSystem.h"

namespace engine {

PressPick& PressPick::Of(Runtime& runtime) {
    if (auto* system = runtime.GetSystem<PressPick>()) return *system;
    return runtime.AddSystem<PressPick>(runtime);
}

void PressPick::BeforeUpdate() {
    const Input& input = runtime_.input();
    picked_ = input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0);
    // Cleared before the edge test, so a frame without an edge or a main camera leaves no old hit
    // for On to find.
    screen_.reset();
    world_.clear();
    if (!picked_) return;
    point_ = input.MousePosition();
    ScreenHit hit;
    if (Picker::ScreenAt(runtime_, point_, hit)) {
        screen_ = std::move(hit);
        return;
    }
    const Camera* camera = Camera::main(runtime_);
    if (!camera) return;
    const physics::PhysicsWorld& world = PhysicsSystem::Of(runtime_).world();
    for (const RaycastHit& h : Physics::RaycastAll(camera->ScreenPointToRay(point_),
                                                   Physics::kInfinity, physics::kAllLayers))
        world_.push_back({h, Ref<Collider>(h.collider), world.GetLayerBit(h.shape)});
}

Pick PressPick::On(uint32_t layerMask, float maxDistance) const {
    Pick pick;
    if (screen_) {
        pick.onScreen = true;
        // A screen hit is returned whatever layerMask and maxDistance say; these narrow world hits
        // only.
        pick.screen = *screen_;
        return pick;
    }
    for (const WorldHit& w : world_) {
        if (w.hit.distance > maxDistance) break;
        if ((w.layerBit & layerMask) == 0 || !w.collider) continue;
        pick.world = w.hit;
        break;
    }
    return pick;
}

}  // namespace engine
