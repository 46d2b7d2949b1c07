/*
 * Describes the running game as one JSON object, so that a test can see what is on the screen and
 * where to tap. DescribeForTest gathers the fields through small helpers that look their objects
 * up afresh, so nothing is kept between calls. Points and rectangles are turned from the engine's
 * bottom-left origin to a top-left one on the way out. Null stands for what is absent, hidden or
 * not tappable at this moment, so a test can ask again until a value appears.
 */
#include "app/web/TestHook.h"

#include <glm/vector_relational.hpp>

#include "app/game/GameApp.h"
#include "daily/DailyPanelView.h"
#include "economy/Shop.h"
#include "economy/ShopItemView.h"
#include "economy/ShopLook.h"
#include "economy/ShopPanelView.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameSceneContext.h"
#include "flow/VellmarkUIButtonNextLevel.h"
#include "puzzle/Autoplay.h"
#include "puzzle/BoardModel.h"
#include "puzzle/ScrewController.h"
#include "ui/WinPanelView.h"

namespace vellmark {
namespace {

// On a screen 720 high, a point 20 above the bottom edge comes out as 700 from the top. The x
// value is the same in both systems.
nlohmann::json TopLeft(glm::vec2 bottomLeft, int screenHeight) {
    return {bottomLeft.x, static_cast<float>(screenHeight) - bottomLeft.y};
}

// [left, top, width, height] with the origin at the top left, or null without a rectangle.
nlohmann::json RectOf(const engine::GameObject* object, int screenHeight) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return nullptr;
    engine::UiRect box = rect->ScreenRect();
    // The top edge is the box's largest y before the flip: on a screen 720 high, a box from y 600
    // to 700 gets top 20 and height 100.
    return {box.min.x, static_cast<float>(screenHeight) - box.max.y, box.width(), box.height()};
}

// The button may still refuse a tap: this asks only that it is active and enabled. NextButton adds
// the stricter tests, while DescribeForTest uses this looser answer for the rectangle.
engine::Button* ActiveNextButton(engine::Runtime& runtime) {
    auto* next = GameSceneContext::ActiveBound<VellmarkUIButtonNextLevel>(runtime);
    engine::Button* button = next ? next->button.Get() : nullptr;
    return button && button->isActiveAndEnabled() ? button : nullptr;
}

// The button's centre when a tap there would reach it, else null.
nlohmann::json NextButton(engine::Runtime& runtime) {
    engine::Button* button = ActiveNextButton(runtime);
    if (!button || !button->IsInteractable()) return nullptr;
    auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
    auto* ui = runtime.GetSystem<engine::UiSystem>();
    if (!rect || !ui) return nullptr;
    // A button scaled to nothing (a panel's entrance before it grows) is not there to tap.
    const engine::UiRect box = rect->ScreenRect();
    if (box.width() < 1.0f || box.height() < 1.0f) return nullptr;
    // Nor is one whose centre is off the screen, wherever the interface would take it.
    glm::vec2 centre = box.center();
    const glm::vec2 screen(runtime.input().ScreenWidth(), runtime.input().ScreenHeight());
    // A centre exactly on the edge of the screen still counts as on it.
    if (glm::any(glm::lessThan(centre, glm::vec2(0.0f))) ||
        glm::any(glm::greaterThan(centre, screen)))
        return nullptr;
    // The last test asks the interface itself what lies at the centre. If that is nothing, or a
    // graphic outside the button's own branch such as a panel drawn over it, the tap would not
    // arrive.
    engine::Graphic* hit = ui->Raycast(centre);
    if (!hit || !hit->transform()->IsChildOf(button->transform())) return nullptr;
    return TopLeft(centre, runtime.input().ScreenHeight());
}

// What a label of the game scene shows, found by its object's name; null while it is hidden.
nlohmann::json LabelText(engine::Runtime& runtime, const std::string& name) {
    // Keeps the first match and ignores the rest of the walk. Hidden objects are passed over, so a
    // visible label is found even when a hidden one of the same name comes before it.
    const engine::Text* found = nullptr;
    runtime.scenes().GetActiveScene().ForEachObject([&](engine::GameObject& o) {
        auto* text = o.GetComponent<engine::Text>();
        if (!found && o.name() == name && text && text->isActiveAndEnabled()) found = text;
    });
    // A visible label with no text gives an empty string, which a test can tell from null.
    if (!found) return nullptr;
    return found->text();
}

// Where to tap the button when a tap there would press it, else null.
nlohmann::json TapPoint(engine::Runtime& runtime, const engine::Button* button) {
    // WhyNotPressable answers with a reason, so an empty string means that the button can be
    // pressed.
    if (!button || !Autoplay(runtime).WhyNotPressable(*button).empty()) return nullptr;
    auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
    return TopLeft(rect->ScreenRect().center(), runtime.input().ScreenHeight());
}

// Unlike LabelText this does not ask whether the object is shown; TapPoint judges that afterwards.
// An object of that name without a Button does not end the search.
const engine::Button* ButtonNamed(engine::Runtime& runtime, const std::string& name) {
    const engine::Button* found = nullptr;
    runtime.scenes().GetActiveScene().ForEachObject([&](engine::GameObject& o) {
        if (!found && o.name() == name) found = o.GetComponent<engine::Button>();
    });
    return found;
}

const char* StateName(CurrencySystem::Shop::LookState state) {
    using State = CurrencySystem::Shop::LookState;
    // Tests compare these words, so a change here changes what they must expect. A state that is
    // neither in use nor owned reads as "for sale".
    return state == State::InUse ? "in use" : state == State::Owned ? "owned" : "for sale";
}

nlohmann::json ShopState(engine::Runtime& runtime) {
    nlohmann::json shop;
    shop["button"] = TapPoint(runtime, ButtonNamed(runtime, "Shop Button"));
    // Open means that a panel view is found in the scenes, whether or not its close button can be
    // pressed yet; "close" tells that separately.
    shop["open"] = runtime.scenes().FindObjectOfType<CurrencySystem::ShopPanelView>() != nullptr;
    shop["close"] = TapPoint(runtime, ButtonNamed(runtime, "Shop Close Button"));
    shop["gold"] = LabelText(runtime, "Top Gold Amount");
    nlohmann::json rows = nlohmann::json::array();
    for (auto* row : runtime.scenes().FindObjectsOfType<CurrencySystem::ShopItemView>()) {
        const CurrencySystem::Shop* owner = row->shop.Get();
        // A row needs both its shop and its look to tell its state, so one that lacks either is
        // left out instead of being listed half empty.
        if (!owner || !row->look) continue;
        rows.push_back({{"look", row->look->lookId},
                        {"price", row->look->price},
                        {"state", StateName(owner->StateOf(*row->look))},
                        {"tap", TapPoint(runtime, row->button.Get())}});
    }
    shop["rows"] = rows;
    return shop;
}

// The Daily button's tap point, and the panel's caption and streak while it shows.
nlohmann::json DailyState(engine::Runtime& runtime) {
    // The keys are the same whether the panel is open or not; a caption or streak that is not
    // visible is null.
    return {{"button", TapPoint(runtime, ButtonNamed(runtime, "Daily Button"))},
            {"open", runtime.scenes().FindObjectOfType<Daily::DailyPanelView>() != nullptr},
            {"caption", LabelText(runtime, "Daily Caption")},
            {"streak", LabelText(runtime, "Daily Streak")}};
}

}  // namespace

nlohmann::json DescribeForTest(GameApp& app) {
    nlohmann::json state;
    engine::Runtime& runtime = app.runtime();
    const int height = runtime.input().ScreenHeight();
    Autoplay autoplay(runtime);
    autoplay.UseInput(GameSceneContext::ActiveBound<InputController>(runtime));
    nlohmann::json free = nlohmann::json::array();
    // Without a board the list stays an empty array, so a test can go through it in either case.
    if (const BoardModel* board = app.boardModel()) {
        // A screw is listed only if it can come out and a tap at its point reaches it. One that is
        // free but covered is left out, so freeScrews can be empty while screwsLeft is above zero.
        for (ScrewController* screw : board->Screws())
            if (screw->CanComeOut() && autoplay.TapReaches(*screw))
                free.push_back(TopLeft(Autoplay::ScreenPointOf(*screw), height));
    }
    const LevelWatch& watch = app.watch();
    state["level"] = watch.levelNumber();
    state["levelsLoaded"] = watch.levelsLoaded();
    state["levelsWon"] = watch.levelsWon();
    state["finished"] = watch.levelFinished();
    // The size is in the same units as the points and rectangles, so a test that shows the canvas
    // at another size can scale them.
    state["canvas"] = {runtime.input().ScreenWidth(), height};
    state["freeScrews"] = free;
    state["screwsLeft"] = app.Board().screwsPinned;
    // next is a point and needs a button ready for a tap; nextRect is there as soon as the button
    // is active. While a button is still too small or not yet interactable, next is null and
    // nextRect is not.
    state["next"] = NextButton(runtime);
    engine::Button* button = ActiveNextButton(runtime);
    state["nextRect"] = button ? RectOf(button->gameObject(), height) : nullptr;
    auto* won = GameSceneContext::ActiveBound<WinPanelView>(runtime);
    state["wonPanel"] = won ? RectOf(won->gameObject(), height) : nullptr;
    state["topBar"] = {{"level", LabelText(runtime, "Level Label")},
                       {"gold", LabelText(runtime, "Top Gold Amount")}};
    state["shop"] = ShopState(runtime);
    state["daily"] = DailyState(runtime);
    return state;
}

}  // namespace vellmark
