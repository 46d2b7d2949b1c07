// PressPick: the one judgement of the frame's press and release of the primary pointer, made
// once, after the fixed steps and before Update, and read by everything that reacts to them
// (the mouse-event calls, the board's taps), so all of them agree on what was pressed.
//
// A frame with a press or a release edge (or both: they share the frame's one position) is
// picked by the Picker's rule: the top-most screen layer that takes it, else every collider
// the main camera's ray meets, nearest first, on every layer. Each reader then takes the
// nearest on its own layers. A frame without an edge picks nothing. The pick is this frame's
// only; a collider destroyed since is left out.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/collision/Picker.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

class Collider;

class PressPick final : public RuntimeSystem {
public:
    explicit PressPick(Runtime& runtime) : runtime_(runtime) {}
    // The runtime's, added the first time it is asked for.
    static PressPick& Of(Runtime& runtime);

    void BeforeUpdate() override;

    // Whether this frame has a press or a release edge, and so a pick.
    bool picked() const { return picked_; }
    glm::vec2 point() const { return point_; }
    // A screen layer took it (and the world none).
    bool onScreen() const { return screen_.has_value(); }
    // What this frame's pick reaches on the given layers within the distance, as Picker::At
    // would answer at the point: empty where nothing was picked.
    Pick On(uint32_t layerMask = physics::kDefaultRaycastLayers,
            float maxDistance = Physics::kInfinity) const;

private:
    struct WorldHit {
        RaycastHit hit;
        Ref<Collider> collider;
        uint32_t layerBit = 0;
    };

    Runtime& runtime_;
    bool picked_ = false;
    glm::vec2 point_{0.0f};
    std::optional<ScreenHit> screen_;
    std::vector<WorldHit> world_;  // nearest first
};

}  // namespace engine
