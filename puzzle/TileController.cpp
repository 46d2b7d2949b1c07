#include "puzzle/TileController.h"

#include <algorithm>

#include "core/GameEventHub.h"
#include "core/PuzzleFeedback.h"
#include "engine/base/Contains.h"
#include "engine/base/Log.h"
#include "engine/collision/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "puzzle/BoardModel.h"
#include "puzzle/Direction.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileWoodModelController.h"

namespace tw = engine::tween;

namespace {

constexpr float kSparkleLift = 0.35f;  // clear of the plank and of the screws on it

// How far out the nudge is at a point of it (0 to 1): out fast, back slower, at 1 exactly home.
float NudgeReach(float s) {
    return 6.75f * s * (1.0f - s) * (1.0f - s);
}

// Removes the first entry naming `item`; a destroyed entry never matches a live pointer.
template <class T>
bool RemoveFirst(std::vector<engine::Ref<T>>& list, const T* item) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r == item; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

void TileController::OnEnable() {
    tileWoodModelController_ = gameObject()->GetComponentInChildren<TileWoodModelController>(true);
    board_ = gameObject()->GetComponentInParent<BoardModel>();
    if (BoardModel* board = board_.Get()) board->Join(*this);
}

void TileController::OnDisable() {
    if (BoardModel* board = board_.Get()) board->Leave(*this);
}

void TileController::Start() {
    // Most planks take two screws: room for them before the screws' contacts begin.
    screws_.reserve(kScrewsExpected);
    GameEventHub::SendTileLevelListEvent.Invoke(this);
}

void TileController::AddScrew(ScrewController* screwController) {
    if (!engine::Contains(screws_, screwController)) screws_.emplace_back(screwController);
}

void TileController::RemoveScrew(ScrewController* screwController) {
    if (!screws_.empty()) RemoveFirst(screws_, screwController);
    CheckIfAllScrewsAreRemoved();
}

void TileController::AddBlockerTile(TileController* tileController) {
    if (!tileController || tileController == this) return;
    if (engine::Contains(blockerTileControllers_, tileController)) return;
    blockerTileControllers_.emplace_back(tileController);
    if (BoardModel* board = board_.Get()) board->NoteBlocker(*tileController, *this);
}

void TileController::SetMaterial(const std::shared_ptr<engine::render::Material>& material) {
    if (TileWoodModelController* model = tileWoodModelController_.Get())
        model->SetMaterial(material);
}

void TileController::OnTileRemoved(TileController* tileController) {
    if (RemoveFirst(blockerTileControllers_, tileController)) CheckIfAllScrewsAreRemoved();
}

void TileController::SetRayDirection() {
    moveDirection_ = Direction(moveDirection).Vector();
}

bool TileController::CanLeave() const {
    // With this screw test, `pinned` means no more than that the list is not empty.
    return CanLeave([](const ScrewController&) { return false; },
                    [](const TileController& t) { return t.IsRemoved(); });
}

bool TileController::CanLeave(const ScrewOut& screwOut, const TileLeft& tileLeft) const {
    // A destroyed screw that never came out still counts: it never told the tile. A destroyed
    // blocker has left long ago: it raised its event before it went.
    bool pinned = std::any_of(screws_.begin(), screws_.end(),
                              [&](const auto& s) { return !s || !screwOut(*s); });
    bool blocked = std::any_of(blockerTileControllers_.begin(), blockerTileControllers_.end(),
                               [&](const auto& t) { return t && !tileLeft(*t); });
    return !pinned && !blocked;
}

void TileController::CheckIfAllScrewsAreRemoved() {
    SetRayDirection();
    if (!CanLeave() || IsDestroyed()) return;
    GameEventHub::TileRemovedEvent.Invoke(this);
    IsRemoved(true);
    // Over the plank's middle, off its top face (local -z faces the camera) so it shows.
    engine::Transform* t = transform();
    if (feedback)
        feedback->TileLeaves(t->position() + t->rotation() * glm::vec3(0, 0, -kSparkleLift));
    if (TileWoodModelController* model = tileWoodModelController_.Get()) model->Release();
    Leave();
}

bool TileController::Stuck() const {
    return !isRemoved_ && screws_.empty() && !CanLeave();
}

void TileController::OnTouch() {
    if (!Stuck()) return;
    Nudge();
    if (feedback) feedback->Blocked();
}

void TileController::Nudge() {
    StopNudge();
    SetRayDirection();
    struct Part {
        engine::Ref<engine::Transform> transform;
        glm::vec3 home;
    };
    std::vector<Part> parts;
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (!child->gameObject()->GetComponentInChildren<engine::Collider>(true))
            parts.push_back({engine::Ref<engine::Transform>(child), child->localPosition()});
    }
    // The children sit in the tile's own axes, the ones the slide direction is given in.
    const glm::vec3 toward = kNudgeDistance * moveDirection_;
    auto place = [parts, toward](float reach) {
        for (const Part& part : parts)
            if (engine::Transform* t = part.transform.Get())
                t->SetLocalPosition(part.home + reach * toward);
    };
    nudge_ = tw::To<float>([] { return 0.0f; }, [place](float s) { place(NudgeReach(s)); }, 1.0f,
                           kNudgeDuration)
                 .SetEase(tw::Ease::Linear)
                 .OnKill([place] { place(0.0f); });
}

void TileController::StopNudge() {
    nudge_.Kill();
}

void TileController::Leave() {
    StopNudge();
    engine::Transform* t = transform();
    glm::vec3 slide = t->localRotation() * moveDirection_;
    glm::vec3 end = t->localPosition() + kSlideDistance * slide;
    float speed = moveSpeed;
    if (!(speed > 0.0f)) {
        engine::Log::Error("TileController '" + name() +
                           "': moveSpeed must be greater than 0; sliding at " +
                           std::to_string(kFallbackSpeed));
        speed = kFallbackSpeed;
    }
    float duration = glm::length(end - t->localPosition()) / speed;
    tw::MoveLocal(t, end, duration)
        .SetEase(tw::Ease::InOutSine)
        .SetDelay(movementDelay)
        .OnComplete([t] {
            tw::ScaleLocal(t, glm::vec3(0.0f), kShrinkDuration)
                .SetEase(tw::Ease::InOutSine)
                .OnComplete([t] { engine::Destroy(t->gameObject()); });
        });
}
