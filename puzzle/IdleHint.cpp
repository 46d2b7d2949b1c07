/*
 * Runs one hint at a time as a small state machine: Update counts idle time, asks the solver for a
 * screw once it is due and punches its scale at intervals. HintNow enters the same state directly,
 * with asked_ set to skip the wait and the setting. Both record the resting scale before the first
 * punch, and Stop puts it back.
 */
#include "puzzle/IdleHint.h"

#include "core/GameEventHub.h"
#include "core/GameFlow.h"
#include "core/IdleHintSettings.h"
#include "core/TweenHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"
#include "puzzle/BoardModel.h"
#include "puzzle/BoardSolver.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"

namespace {

engine::Transform* PulsedPart(ScrewController& screw) {
    engine::Transform* model = screw.model.Get();
    return model ? model : screw.transform();
}

}  // namespace

void IdleHint::OnEnable() {
    GameEventHub::SendTileLevelListEvent.AddListener(this, &IdleHint::OnTileRegistered);
}

void IdleHint::OnDisable() {
    GameEventHub::SendTileLevelListEvent.RemoveListener(this, &IdleHint::OnTileRegistered);
    Stop();
}

void IdleHint::OnTileRegistered(TileController* tile) {
    if (tile && tile->Board()) board_ = tile->Board();
}

bool IdleHint::Playing() {
    return gameFlow && gameFlow->Playing();
}

void IdleHint::Update() {
    const engine::Input& input = gameObject()->runtime().input();
    const bool pressed =
        input.GetMouseButtonDown(0) || input.GetMouseButton(0) || input.GetMouseButtonUp(0);
    // Only the frame of the request is exempt: a button still held in the next frame stops the
    // hint.
    if (pressed && !(asked_ && askedAtFrame_ == gameObject()->runtime().time().frameCount)) {
        Stop();
        idle_ = 0.0f;
        return;
    }
    const bool enabled = asked_ || (vellmarkConfig && vellmarkConfig->IdleHintEnabled());
    if (!enabled || !Playing()) {
        // The idle time already counted is kept; only a press clears it.
        Stop();
        return;
    }
    idle_ += gameObject()->runtime().time().deltaTime;
    // Not asked for means enabled came from vellmarkConfig, so it is not null here.
    if (!asked_ && idle_ < vellmarkConfig->IdleHintSeconds()) return;
    ScrewController* screw = hinted_.Get();
    if (screw && !screw->CanComeOut()) {  // another way took it out, or a blocker came back
        Stop();
        screw = nullptr;
    }
    if (!screw) {
        screw = Choice();
        if (!screw) return;
        hinted_ = engine::Ref<ScrewController>(screw);
        restScale_ = PulsedPart(*screw)->localScale();
        sincePulse_ = kPulseEvery;  // the first punch at once
    }
    sincePulse_ += gameObject()->runtime().time().deltaTime;
    // Punches fall about 0, 1.2, 2.4, 3.6 and 4.8 seconds in; the screw then stays hinted, which
    // keeps a new choice from starting.
    if (sincePulse_ >= kPulseEvery && pulses_ < kMostPulses) Pulse();
}

ScrewController* IdleHint::Choice() {
    const BoardModel* board = board_.Get();
    return board && Playing() ? BoardSolver(*board).BestNextScrew() : nullptr;
}

bool IdleHint::HintNow() {
    ScrewController* screw = Choice();
    if (!screw) return false;
    // Stop comes before the new state: it clears asked_ and undoes a punch under way, so the scale
    // read below is the resting one.
    Stop();
    asked_ = true;
    askedAtFrame_ = gameObject()->runtime().time().frameCount;
    hinted_ = engine::Ref<ScrewController>(screw);
    restScale_ = PulsedPart(*screw)->localScale();
    Pulse();
    return true;
}

void IdleHint::Pulse() {
    sincePulse_ = 0.0f;
    ++pulses_;
    TweenHelper::PunchTransformAnim(PulsedPart(*hinted_), restScale_, kPunchForce, kPunchDuration);
}

void IdleHint::Stop() {
    ScrewController* screw = hinted_.Get();
    hinted_.Reset();
    pulses_ = 0;
    asked_ = false;
    // A screw tapped this very frame is spinning out already: its punch ends where it began,
    // and killing the model's tweens would stop the spin too.
    if (!screw || screw->Unscrewing()) return;
    engine::Transform* part = PulsedPart(*screw);
    // Tweens go first, or a running punch would write over the restored scale.
    engine::tween::KillTweensOf(gameObject()->runtime(), part);
    part->SetLocalScale(restScale_);
}
