// The two guides for first-time players.
//
// OnboradingController points a hand at the tutorial screws in order, moving on as each
// one is unscrewed, and hides the hand (and its caption) after the last or on a win.
// SwipteOnboardingController plays a looping swipe with a hand until the first press.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
class ScrewController;

class OnboradingController : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    engine::Ref<engine::Transform> handTransform;
    glm::vec3 handOffset{0.1f, 1.5f, -0.4f};
    std::vector<engine::Ref<ScrewController>> tutorialTargetList_;
    engine::Ref<engine::Component> tutorialText_;  // optional caption

private:
    void OnClickedScrews(ScrewController* screwController);
    void OnGameSuccess();
    void PointAtFirstTarget();
    void HideHand();
};

class SwipteOnboardingController : public engine::Behaviour {
public:
    static constexpr float kStrokeDuration = 1.0f;

    void Start() override;
    void Update() override;

    engine::Ref<engine::Transform> handTransform;
    engine::Ref<engine::Transform> fromTransformX;
    engine::Ref<engine::Transform> targetTransformX;
    engine::Ref<engine::Transform> fromTransformY;
    engine::Ref<engine::Transform> targetTransformY;
};
