// A screw: pins the tiles it touches during its first 0.2 s of real time, learns from its
// front ray check which tiles lie in its way, and comes out when tapped with none left.
//
// An accepted tap, in order: colliders off, the "Screw" haptic, ClickedScrewEvent, each
// pinned tile told (which may free it at once), then the animation: five turns of the
// model and a 0.5 lift in 0.5 s, a further 9.5 along the axis by 2.5 s, a shrink to
// nothing by 2.7 s, and the object destroyed.
//
// A tap on a screw that cannot come out answers without changing anything that decides what
// can come out: the model (never the screw's own object, which holds the colliders) twists
// back and forth about the screw's axis and settles exactly where it was, with the light
// "Blocked" haptic and the "Blocked" sound, and every plank in its way that is held by
// nothing but its own blockers nudges toward where it would slide: that plank is the one the
// player has to clear first. A second blocked tap restarts the twist from rest; it never
// adds to one already playing. No event is raised, so the guides and the autoplay see
// nothing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "art/ScrewMeshDetail.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "puzzle/ITouchable.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
class BoardModel;
class IPuzzleFeedback;
class TileController;

class ScrewController : public engine::Behaviour, public ITouchable {
public:
    // Says whether a tile has left the board, for judging a board other than the live one.
    using TileLeft = std::function<bool(const TileController&)>;

    static constexpr float kContactWindow = 0.2f;  // real time
    static constexpr float kSpinDuration = 0.1f;
    static constexpr int kSpinTurns = 5;
    static constexpr float kLift = 0.5f;
    static constexpr float kLiftDuration = 0.5f;
    static constexpr float kFlyOut = 10.0f;
    static constexpr float kFlyOutDuration = 2.0f;
    static constexpr float kShrinkDuration = 0.2f;
    static constexpr float kWiggleDuration = 0.3f;
    static constexpr float kWiggleDegrees = 22.0f;
    static constexpr int kWiggleSwings = 3;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void OnTouch() override;
    void AddBlockerTile(TileController* tileController);
    void StopChecking() { stopChecking_ = true; }

    const std::vector<engine::Ref<TileController>>& Blockers() const {
        return blockerTileControllers_;
    }
    const std::vector<engine::Ref<TileController>>& PinnedTiles() const {
        return connectedTileController_;
    }
    bool ContactWindowClosed() const { return stopChecking_; }
    bool Unscrewing() const { return unscrewing_; }
    bool Wiggling() const { return wiggle_.IsActive(); }

    // Whether a tap now takes the screw out: it is not coming out already and every tile in
    // its way has left (announced its removal, or been destroyed). The screw asks it on a
    // tap; autoplay asks it to choose a screw.
    bool CanComeOut() const;
    // The same judgement on a board some moves ahead, where `tileLeft` says which tiles
    // have gone by then: the level analysis plays a board out with it.
    bool CanComeOut(const TileLeft& tileLeft) const;
    // The board it joined when enabled, if it lies on one.
    BoardModel* Board() const { return board_.Get(); }

    // Authored in the level template.
    engine::Ref<engine::Transform> model;
    std::shared_ptr<IPuzzleFeedback> feedback;  // injected
    std::vector<engine::Ref<engine::Collider>> colliders_;

private:
    friend class BoardModel;  // tells it when a tile in its way leaves

    void OnTileRemoved(TileController* tileController);
    void PlayUnscrew();
    void AnswerBlockedTap();
    void Wiggle();
    void StopWiggle();

    static constexpr size_t kPinsExpected = 2;  // tiles a screw pins, on most boards
    std::vector<engine::Ref<TileController>> blockerTileControllers_;
    std::vector<engine::Ref<TileController>> connectedTileController_;
    bool stopChecking_ = false;
    bool unscrewing_ = false;
    engine::Ref<BoardModel> board_;
    size_t boardIndex_ = 0;  // set by the board when it joins
    engine::tween::Tween wiggle_;
    art::ScrewMeshDetail meshDetail_;
};
