/*
 * Builds a fresh snapshot of what a tap could do now. A screw is listed when it can come out and a
 * tap at it lands; the next button has to pass its own state checks and a raycast. Both kinds of
 * point are measured from the bottom of the screen, so both go through the same flip before they
 * enter the JSON.
 */
#include "app/web/TestHook.h"

#include "app/game/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/VellmarkUIButtonNextLevel.h"
#include "puzzle/Autoplay.h"
#include "puzzle/ScrewController.h"

namespace vellmark {
namespace {

// Only y changes: on a canvas 2532 pixels high, a point 532 up from the bottom becomes 2000 down
// from the top.
nlohmann::json TopLeft(glm::vec2 bottomLeft, int screenHeight) {
    return {bottomLeft.x, static_cast<float>(screenHeight) - bottomLeft.y};
}

// The button's centre when a tap there would reach it, else null.
nlohmann::json NextButton(engine::Runtime& runtime) {
    auto* next = runtime.scenes().FindObjectOfType<VellmarkUIButtonNextLevel>();
    engine::Button* button = next ? next->button.Get() : nullptr;
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return nullptr;
    auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
    auto* ui = runtime.GetSystem<engine::UiSystem>();
    if (!rect || !ui) return nullptr;
    glm::vec2 centre = rect->ScreenRect().center();
    engine::Graphic* hit = ui->Raycast(centre);
    // Whatever lies on top at that point takes the tap, so a cover over the button gives null. The
    // hit may be a graphic under the button in the hierarchy, hence the ancestry test.
    if (!hit || !hit->transform()->IsChildOf(button->transform())) return nullptr;
    return TopLeft(centre, runtime.input().ScreenHeight());
}

}  // namespace

nlohmann::json DescribeForTest(GameApp& app) {
    nlohmann::json state;
    engine::Runtime& runtime = app.runtime();
    const int height = runtime.input().ScreenHeight();
    Autoplay autoplay(runtime);
    // Made an array up front, so that no free screws reads as [] and not as null.
    nlohmann::json free = nlohmann::json::array();
    for (ScrewController* screw : runtime.scenes().FindObjectsOfType<ScrewController>())
        if (screw->CanComeOut() && autoplay.TapReaches(*screw))
            free.push_back(TopLeft(Autoplay::ScreenPointOf(*screw), height));
    const LevelWatch& watch = app.watch();
    state["level"] = watch.levelNumber();
    state["levelsLoaded"] = watch.levelsLoaded();
    state["levelsWon"] = watch.levelsWon();
    state["finished"] = watch.levelFinished();
    state["canvas"] = {runtime.input().ScreenWidth(), height};
    state["freeScrews"] = free;
    state["screwsLeft"] = app.Board().screwsPinned;
    state["next"] = NextButton(runtime);
    return state;
}

}  // namespace vellmark
