/*
 * Plays through the runtime's own input, sending pointer presses at screen points. BeforeFrame
 * runs ahead of each frame while a level is played and taps at most one free screw. PressWayOn
 * takes over once the level is won: it waits until the button rests and can be pressed, and
 * records a failure when nothing leads on in time. The reason for that failure is carried in
 * lastWhy_, refreshed on each attempt.
 */
#include "puzzle/Autoplay.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/collision/Picker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "puzzle/BoardModel.h"
#include "puzzle/InputController.h"
#include "puzzle/ScrewController.h"

namespace {

std::string PointText(glm::vec2 p) {
    return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}

}  // namespace

bool Autoplay::BeforeFrame(int framesInLevel, const BoardModel* board) {
    // A level is being played, so the clock PressWayOn runs after a win is cleared and will start
    // afresh.
    wonAt_ = -1.0;
    // Taps fall on frame kSettleFrames, then every kTapInterval frames after it.
    if (framesInLevel < kSettleFrames || (framesInLevel - kSettleFrames) % kTapInterval != 0)
        return false;
    return board && TapFreeScrew(*board);
}

bool Autoplay::TapFreeScrew(const BoardModel& board) {
    for (ScrewController* screw : board.Screws()) {
        // A free screw that something covers on screen is passed over for now; it gets another
        // chance at a later tap, when the cover may be gone.
        if (!screw->CanComeOut() || !TapReaches(*screw)) continue;
        glm::vec2 at = ScreenPointOf(*screw);
        // Down and up go to the same point before the same frame, which makes a tap and not a
        // drag.
        runtime_.input().PointerDown(at);
        runtime_.input().PointerUp(at);
        return true;
    }
    return false;
}

glm::vec2 Autoplay::ScreenPointOf(const ScrewController& screw) {
    engine::Camera* camera = engine::Camera::main(screw.gameObject()->runtime());
    // Without a camera the point is the screen's origin; TapReaches still has to find the screw
    // there before a tap is sent.
    if (!camera) return glm::vec2(0.0f);
    // The head's centre: a little along the screw's axis from where it sits.
    glm::vec3 head = screw.transform()->TransformPoint({0.0f, 0.06f, 0.0f});
    return glm::vec2(camera->WorldToScreenPoint(head));
}

bool Autoplay::TapReaches(const ScrewController& screw) const {
    glm::vec2 at = ScreenPointOf(screw);
    const InputController* input = input_.Get();
    // Asks the game's controller when UseInput gave one, else the plain picker. Hitting nothing
    // gives null, which does not match the screw.
    engine::GameObject* reached =
        input ? input->BoardObjectAt(at) : engine::Picker::At(runtime_, at).worldObject();
    return reached == screw.gameObject();
}

// The label a player reads on it, else its object's name.
std::string Autoplay::NameOf(const engine::Button& button) {
    const auto* label = button.gameObject()->GetComponentInChildren<engine::Text>(true);
    std::string name =
        label && !label->text().empty() ? label->text() : button.gameObject()->name();
    return "the " + name + " button";
}

// Empty means a press at the button's centre would reach it. The checks run from the plainest
// cause to the last, so a hidden button is not reported as covered.
std::string Autoplay::WhyNotPressable(const engine::Button& button) const {
    const std::string name = NameOf(button);
    const auto* rect = button.gameObject()->GetComponent<engine::RectTransform>();
    if (!rect || !button.isActiveAndEnabled()) return name + " is not shown";
    if (!button.IsInteractable()) return name + " is not interactable";
    const engine::UiRect r = rect->ScreenRect();
    const std::string at = " at " + PointText(r.center());
    if (r.width() <= 0.0f || r.height() <= 0.0f) return name + " has no size" + at;
    const engine::Input& input = runtime_.input();
    const glm::vec2 screen(input.ScreenWidth(), input.ScreenHeight());
    // The whole rectangle must be on the screen, not just its centre; touching an edge is allowed.
    if (r.min.x < 0.0f || r.min.y < 0.0f || r.max.x > screen.x || r.max.y > screen.y)
        return name + " is off screen" + at;
    const engine::Graphic* look = button.targetGraphic.Get();
    // A button without a target graphic is judged by the one on its own object, and one with
    // neither is not called invisible.
    if (!look) look = button.gameObject()->GetComponent<engine::Graphic>();
    if (look && look->DrawColor().a <= 0.0f) return name + " is invisible" + at;
    engine::ScreenHit hit;
    if (!engine::Picker::ScreenAt(runtime_, r.center(), hit)) return name + " takes no press" + at;
    const auto* hitComponent = hit.component;
    // A hit on something under the button, such as its label, counts as the button itself.
    if (!hitComponent || !hitComponent->transform()->IsChildOf(button.transform()))
        return name + " is covered by " + hit.name + at;
    return "";
}

// Presses once the rectangle has been the same for kStillFrames frames, so a button still sliding
// in is left alone. After a press, tapped_ holds back another until the button moves or is hidden.
bool Autoplay::TapButtonWhenStill(const engine::Button& button) {
    auto* rect = button.gameObject()->GetComponent<engine::RectTransform>();
    if (!rect || !button.isActiveAndEnabled()) {
        lastWhy_ = NameOf(button) + " is not shown";
        stillFrames_ = 0;
        tapped_ = false;
        return false;
    }
    engine::UiRect now = rect->ScreenRect();
    // Compared exactly, so the smallest shift starts the count again.
    bool same = now.min == lastRect_.min && now.max == lastRect_.max;
    lastRect_ = now;
    lastWhy_ = WhyNotPressable(button);
    if (!same) {
        stillFrames_ = 0;
        tapped_ = false;
        return false;
    }
    // Still frames are counted even while something covers the button, so it is pressed in the
    // first frame it is clear if it has rested long enough.
    if (tapped_ || ++stillFrames_ < kStillFrames || !lastWhy_.empty()) return false;
    glm::vec2 centre = now.center();
    runtime_.input().PointerDown(centre);
    runtime_.input().PointerUp(centre);
    tapped_ = true;
    return true;
}

bool Autoplay::PressWayOn(const engine::Button* button) {
    // A recorded failure is final here: no more presses follow it.
    if (!failure_.empty()) return false;
    const double now = runtime_.time().time;
    // A negative value means the clock is not running, so the first call after a win starts it.
    if (wonAt_ < 0.0) wonAt_ = now;
    bool tapped = false;
    if (button) {
        tapped = TapButtonWhenStill(*button);
    } else {
        lastWhy_ = "there is no next-level button";
    }
    if (tapped) {
        wonAt_ = now;  // a press that leads nowhere gets its own while to show
        return true;
    }
    if (now - wonAt_ < static_cast<double>(kWayOnSeconds)) return false;
    std::string why = lastWhy_;
    // lastWhy_ is never empty without a button, because that case set its own text above, so the
    // pointer can be followed here.
    if (why.empty()) why = NameOf(*button) + " took the press and led nowhere";
    failure_ = kNoWayOn + why;
    return false;
}
