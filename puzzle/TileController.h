// A tile: a plank held by the screws that pin it and blocked by tiles in its slide path.
//
// When its last screw is gone and no blocker is left it raises TileRemovedEvent (while
// IsRemoved still reads false), marks itself removed, waits movementDelay seconds,
// slides 10 units along its slide direction in 10 / moveSpeed seconds, shrinks in 0.2 s
// and is destroyed. A removal can free other tiles, whose events nest inside this one.
//
// A tile whose screws are all out but whose way is still blocked is stuck: a tap on it, or on
// a blocked screw it lies over, nudges it a little toward its slide direction and back, so
// the player sees where it wants to go; a tap on it also gives the "Blocked" haptic and sound.
// The nudge moves only the children that hold no collider (the model and the arrows), so no
// contact, ray or tap finds the tile anywhere else, and they end exactly where they began; a
// new nudge restarts from there. A tap on a tile that is still pinned or leaving does nothing.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "puzzle/FrontChecker.h"
#include "puzzle/ITouchable.h"

class BoardModel;
class IPuzzleFeedback;
class ScrewController;
class TileWoodModelController;
namespace engine::render {
struct Material;
}

// The empty base every tile derives from.
class TileBase : public engine::Behaviour {};

class TileController : public TileBase, public ITouchable {
public:
    // Say whether a screw is out and whether a tile has left, for judging a board other
    // than the live one.
    using ScrewOut = std::function<bool(const ScrewController&)>;
    using TileLeft = std::function<bool(const TileController&)>;

    static constexpr float kSlideDistance = 10.0f;
    static constexpr float kShrinkDuration = 0.2f;
    static constexpr float kFallbackSpeed = 10.0f;  // when a level sets no usable speed
    static constexpr float kNudgeDistance = 0.2f;
    static constexpr float kNudgeDuration = 0.35f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnTouch() override;

    void AddScrew(ScrewController* screwController);
    void RemoveScrew(ScrewController* screwController);
    void AddBlockerTile(TileController* tileController);
    void SetMaterial(const std::shared_ptr<engine::render::Material>& material);

    FrontChecker::DirectionEnum MoveDirection() const { return moveDirection; }
    bool IsRemoved() const { return isRemoved_; }
    void IsRemoved(bool value) { isRemoved_ = value; }

    // Whether the tile may leave now: no screw pins it and every tile in its way has left.
    // A screw that comes out unpins the tile at once, so on the live board any screw still
    // listed pins it.
    bool CanLeave() const;
    // The same judgement on a board some moves ahead, for the level analysis.
    bool CanLeave(const ScrewOut& screwOut, const TileLeft& tileLeft) const;
    // Every screw is out, yet a tile in its way keeps it here.
    bool Stuck() const;
    // Toward the slide direction and back; restarts one already playing.
    void Nudge();
    bool Nudging() const { return nudge_.IsActive(); }

    const std::vector<engine::Ref<ScrewController>>& Screws() const { return screws_; }
    const std::vector<engine::Ref<TileController>>& Blockers() const {
        return blockerTileControllers_;
    }
    TileWoodModelController* WoodModel() const { return tileWoodModelController_.Get(); }
    // The board it joined when enabled, if it lies on one.
    BoardModel* Board() const { return board_.Get(); }

    // Authored in the level template.
    FrontChecker::DirectionEnum moveDirection = FrontChecker::DirectionEnum::Up;
    float moveSpeed = 0.0f;
    float movementDelay = 1.0f;
    std::shared_ptr<IPuzzleFeedback> feedback;  // injected

private:
    friend class BoardModel;  // tells it when a tile in its way leaves

    void OnTileRemoved(TileController* tileController);
    void SetRayDirection();
    void CheckIfAllScrewsAreRemoved();
    void Leave();
    void StopNudge();

    static constexpr size_t kScrewsExpected = 2;  // screws in a plank, on most boards
    std::vector<engine::Ref<TileController>> blockerTileControllers_;
    std::vector<engine::Ref<ScrewController>> screws_;
    bool isRemoved_ = false;
    engine::Ref<TileWoodModelController> tileWoodModelController_;
    engine::Ref<BoardModel> board_;
    size_t boardIndex_ = 0;  // set by the board when it joins
    glm::vec3 moveDirection_{0.0f};
    engine::tween::Tween nudge_;
};
