/*
 * Drives two hand guides. The first keeps a list of screws whose front entry is the one pointed
 * at; click events take screws out of it, and an empty list or a win hides the hand. The second
 * builds an endless tween in Start and leaves its Update to wait for a press.
 */
#include "puzzle/Onboarding.h"

#include <algorithm>

#include "core/GameEventHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"
#include "puzzle/ScrewController.h"

namespace tw = engine::tween;

void OnboradingController::OnEnable() {
    GameEventHub::ClickedScrewEvent.AddListener(this, &OnboradingController::OnClickedScrews);
    GameEventHub::GameSuccessEvent.AddListener(this, &OnboradingController::OnGameSuccess);
}

void OnboradingController::OnDisable() {
    GameEventHub::ClickedScrewEvent.RemoveListener(this, &OnboradingController::OnClickedScrews);
    GameEventHub::GameSuccessEvent.RemoveListener(this, &OnboradingController::OnGameSuccess);
}

void OnboradingController::Start() {
    if (!handTransform) return;
    handTransform->gameObject()->SetActive(true);
    PointAtFirstTarget();
}

void OnboradingController::PointAtFirstTarget() {
    // The hand stays where it is when there is nothing to point at.
    if (tutorialTargetList_.empty() || !handTransform || !tutorialTargetList_.front()) return;
    handTransform->SetPosition(tutorialTargetList_.front()->transform()->position() + handOffset);
}

void OnboradingController::HideHand() {
    if (handTransform) handTransform->gameObject()->SetActive(false);
}

void OnboradingController::OnClickedScrews(ScrewController* screwController) {
    auto it = std::find_if(tutorialTargetList_.begin(), tutorialTargetList_.end(),
                           [&](const auto& r) { return r == screwController; });
    // Screws may be clicked in any order: with A, B, C listed, a click on B leaves A, C and the
    // hand stays on A.
    if (it != tutorialTargetList_.end()) tutorialTargetList_.erase(it);
    if (tutorialTargetList_.empty()) {
        HideHand();
    } else {
        PointAtFirstTarget();
    }
}

void OnboradingController::OnGameSuccess() {
    if (tutorialText_) tutorialText_->gameObject()->SetActive(false);
    HideHand();
}

void SwipteOnboardingController::Start() {
    if (!handTransform || !fromTransformX || !targetTransformX || !fromTransformY ||
        !targetTransformY)
        return;
    engine::Transform* hand = handTransform.Get();
    hand->gameObject()->SetActive(true);
    // World position here, local positions in the strokes: the two agree only when the hand and
    // the markers share a parent.
    hand->SetPosition(targetTransformX->position());
    tw::Sequence sequence = tw::TweenSystem::Of(gameObject()->runtime()).CreateSequence();
    for (engine::Transform* marker : {fromTransformX.Get(), targetTransformX.Get(),
                                      targetTransformY.Get(), fromTransformY.Get()}) {
        sequence.Append(tw::MoveLocal(hand, marker->localPosition(), kStrokeDuration)
                            .SetEase(tw::Ease::InOutSine));
    }
    // Four strokes of one second make a pass of 4 seconds; the yoyo then runs them backward to the
    // start, without a jump.
    sequence.SetLoops(-1, tw::LoopType::Yoyo);
}

void SwipteOnboardingController::Update() {
    if (!gameObject()->runtime().input().GetMouseButtonDown(0)) return;
    if (handTransform && handTransform->gameObject()->activeSelf()) gameObject()->SetActive(false);
}
