#include "puzzle/ScrewController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/GameEventHub.h"
#include "core/Keys.h"
#include "core/PuzzleFeedback.h"
#include "engine/base/Contains.h"
#include "engine/collision/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "puzzle/BoardModel.h"
#include "puzzle/TileController.h"

namespace tw = engine::tween;

namespace {

constexpr float kPuffLift = 0.15f;  // just over the head, so the plank hides none of the dust

// The twist at a point of the wiggle (0 to 1): swings that die away to nothing, exactly
// nothing at the end, so the model settles where it was.
float TwistRadians(float s) {
    constexpr float kTwoPi = 6.2831853f;
    return glm::radians(ScrewController::kWiggleDegrees) * (1.0f - s) *
           std::sin(kTwoPi * ScrewController::kWiggleSwings * s);
}

}  // namespace

// Registered by name, so a callback can close the contact window before the timer does.
ENGINE_REGISTER_METHOD(ScrewController, StopChecking);

void ScrewController::OnEnable() {
    board_ = gameObject()->GetComponentInParent<BoardModel>();
    if (BoardModel* board = board_.Get()) board->Join(*this);
}

void ScrewController::OnDisable() {
    if (BoardModel* board = board_.Get()) board->Leave(*this);
}

void ScrewController::Start() {
    if (engine::Transform* m = model.Get()) meshDetail_.HideShaft(*m->gameObject());
    // A screw pins one plank or two: room for them before its contacts begin.
    connectedTileController_.reserve(kPinsExpected);
    // The window is real time: a paused game still settles its board.
    gameObject()->runtime().delayedCalls().Schedule(
        *this, [this] { StopChecking(); }, kContactWindow,
        /*realtime=*/true);
}

void ScrewController::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag(Keys::Tags::TILE) || stopChecking_) return;
    auto* tile = other.gameObject()->GetComponentInParent<TileController>();
    if (!tile || engine::Contains(connectedTileController_, tile)) return;
    connectedTileController_.emplace_back(tile);
    tile->AddScrew(this);
}

void ScrewController::AddBlockerTile(TileController* tileController) {
    if (!tileController) return;
    if (engine::Contains(blockerTileControllers_, tileController) ||
        engine::Contains(connectedTileController_, tileController))
        return;
    blockerTileControllers_.emplace_back(tileController);
    if (BoardModel* board = board_.Get()) board->NoteBlocker(*tileController, *this);
}

void ScrewController::OnTileRemoved(TileController* tileController) {
    auto it = std::find_if(blockerTileControllers_.begin(), blockerTileControllers_.end(),
                           [&](const auto& r) { return r == tileController; });
    if (it != blockerTileControllers_.end()) blockerTileControllers_.erase(it);
}

bool ScrewController::CanComeOut() const {
    return CanComeOut([](const TileController& t) { return t.IsRemoved(); });
}

bool ScrewController::CanComeOut(const TileLeft& tileLeft) const {
    return !unscrewing_ &&
           std::none_of(blockerTileControllers_.begin(), blockerTileControllers_.end(),
                        [&](const engine::Ref<TileController>& t) { return t && !tileLeft(*t); });
}

void ScrewController::OnTouch() {
    if (!CanComeOut()) {
        if (!unscrewing_) AnswerBlockedTap();
        return;
    }
    StopWiggle();
    for (auto& collider : colliders_)
        if (collider) collider->SetEnabled(false);
    unscrewing_ = true;
    engine::Transform* t = transform();
    if (feedback)
        feedback->ScrewComesOut(t->position() + t->rotation() * glm::vec3(0, kPuffLift, 0));
    GameEventHub::ClickedScrewEvent.Invoke(this);
    // The count is read again each step: a freed tile's event can run meanwhile.
    for (size_t i = 0; i < connectedTileController_.size(); ++i) {
        if (TileController* tile = connectedTileController_[i].Get()) tile->RemoveScrew(this);
    }
    PlayUnscrew();
}

void ScrewController::PlayUnscrew() {
    meshDetail_.ShowShaft();  // it lifts out of the plank from the first frame
    engine::Transform* t = transform();
    glm::vec3 axis = t->localRotation() * glm::vec3(0, 1, 0);
    glm::vec3 p = t->localPosition();
    tw::Sequence sequence = tw::TweenSystem::Of(gameObject()->runtime()).CreateSequence();
    if (engine::Transform* m = model.Get()) {
        sequence.Append(tw::RotateLocal(m, {0, 360, 0}, kSpinDuration, tw::RotateMode::FullTurns)
                            .SetEase(tw::Ease::Linear)
                            .SetLoops(kSpinTurns, tw::LoopType::Incremental));
    }
    sequence.Join(tw::MoveLocal(t, p + kLift * axis, kLiftDuration));
    sequence.Append(tw::MoveLocal(t, p + kFlyOut * axis, kFlyOutDuration).OnComplete([t] {
        tw::ScaleLocal(t, glm::vec3(0.0f), kShrinkDuration).OnComplete([t] {
            engine::Destroy(t->gameObject());
        });
    }));
}

void ScrewController::AnswerBlockedTap() {
    Wiggle();
    if (feedback) feedback->Blocked();
    for (const auto& blocker : blockerTileControllers_)
        if (TileController* tile = blocker.Get(); tile && tile->Stuck()) tile->Nudge();
}

void ScrewController::Wiggle() {
    StopWiggle();
    engine::Transform* m = model.Get();
    if (!m) return;
    const glm::quat rest = m->localRotation();
    const engine::Ref<engine::Transform> target(m);
    auto pose = [target, rest](float s) {
        if (engine::Transform* t = target.Get())
            t->SetLocalRotation(rest * glm::angleAxis(TwistRadians(s), glm::vec3(0, 1, 0)));
    };
    // Killed or finished, the model is put back on the very rotation it started from.
    wiggle_ = tw::To<float>([] { return 0.0f; }, pose, 1.0f, kWiggleDuration)
                  .SetEase(tw::Ease::Linear)
                  .OnKill([target, rest] {
                      if (engine::Transform* t = target.Get()) t->SetLocalRotation(rest);
                  });
}

void ScrewController::StopWiggle() {
    wiggle_.Kill();
}
