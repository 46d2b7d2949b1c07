/*
 * Moves one element between a start pose, its rest pose and an exit pose, with tweens on its
 * transform or its image. Awake records the rest position, OnEnable sets the start pose and may
 * schedule the entrance, and TurnOnTransition and TurnOffTransition pick a tween by the configured
 * kind. Awake has to come first, because the slide points are measured from the recorded position
 * and OnEnable may already move the element. Scale and slide tweens belong to the transform and
 * fades to the image, so each target has its own tweens to clear.
 */
#include "ui/UIObjectTransition.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tw = engine::tween;

namespace {

// Failures are logged, never thrown, so an unknown kind only names itself.
void LogOutOfRange(const char* setting, int32_t value) {
    engine::Log::Error("UIObjectTransition: " + std::string(setting) + " " + std::to_string(value) +
                       " is out of range");
}

glm::vec3 DirectionOf(SlideDirection direction) {
    switch (direction) {
        case SlideDirection::Up:
            return {0.0f, 1.0f, 0.0f};
        case SlideDirection::Down:
            return {0.0f, -1.0f, 0.0f};
        case SlideDirection::Right:
            return {1.0f, 0.0f, 0.0f};
        case SlideDirection::Left:
            return {-1.0f, 0.0f, 0.0f};
        // Custom lands here too, and the zero vector makes its slide distance zero whatever the
        // extent.
        default:
            return glm::vec3{0.0f};
    }
}

bool IsHorizontal(SlideDirection direction) {
    return direction == SlideDirection::Right || direction == SlideDirection::Left;
}

}  // namespace

// Invoke finds the method by this name, so a rename has to change this line and the string in
// TurnOnTransitionWithDelay together.
ENGINE_REGISTER_METHOD(UIObjectTransition, TurnOnTransition);

void UIObjectTransition::Awake() {
    if (isInitPosSet) return;
    isInitPosSet = true;
    // This is a world position, taken before OnEnable can park the element elsewhere. It is where
    // a slide entrance ends.
    initPos = transform()->position();
}

void UIObjectTransition::OnEnable() {
    // The start pose is set before the delay begins, so the element does not stand at rest in full
    // view while it waits.
    SetStartSettings();
    if (turnOnAtStart) TurnOnTransitionWithDelay();
}

void UIObjectTransition::TurnOnTransitionWithDelay() {
    Invoke("TurnOnTransition", turnOnDelayTime);
}

void UIObjectTransition::TurnOnTransition() {
    // An element that was inactive gets its start pose from OnEnable. One that is already active
    // keeps its present position and alpha, and a slide or fade starts from those.
    gameObject()->SetActive(true);
    switch (turnOnTransition) {
        case TransitionType::Scale:
            ScaleUpAnim();
            break;
        case TransitionType::Fade:
            FadeAnim(true);
            break;
        case TransitionType::Slide:
            SlideInAnim();
            break;
        default:
            LogOutOfRange("turnOnTransition", static_cast<int32_t>(turnOnTransition));
    }
}

void UIObjectTransition::TurnOffTransition() {
    switch (turnOffTransition) {
        case TransitionType::Scale:
            ScaleDownAnim();
            break;
        case TransitionType::Fade:
            FadeAnim(false);
            break;
        case TransitionType::Slide:
            SlideOutAnim();
            break;
        default:
            LogOutOfRange("turnOffTransition", static_cast<int32_t>(turnOffTransition));
    }
}

void UIObjectTransition::SetStartSettings() {
    // A scale or slide left over from an earlier run would otherwise keep changing the transform
    // after the start pose is set.
    tw::KillTweensOf(gameObject()->runtime(), transform());
    // Both points are computed whatever the transition kinds are, so a Custom direction without a
    // point warns even on an element that never slides. Later changes of screen or element size do
    // not move them.
    if (!isSlidePosSet) {
        isSlidePosSet = true;
        SetPosBeforeSlide();
        SetPosAfterSlide();
    }
    switch (turnOnTransition) {
        case TransitionType::Slide:
            SetPosition(beforeSlidePos);
            break;
        case TransitionType::Fade:
            // A slide exit parks the element off-screen; an entrance that does not slide
            // starts where the element belongs, or it would fade in out of sight.
            SetPosition(initPos);
            transform()->SetLocalScale(glm::vec3{1.0f});
            if (auto* image = GetComponent<engine::Image>()) {
                // A fade is held by the image, so the kill on the transform above does not reach
                // it.
                tw::KillTweensOf(gameObject()->runtime(), image);
                glm::vec4 color = image->color();
                color.a = 0.0f;
                image->SetColor(color);
            }
            break;
        case TransitionType::Scale:
            SetPosition(initPos);
            transform()->SetLocalScale(glm::vec3{0.0f});
            break;
        default:
            LogOutOfRange("turnOnTransition", static_cast<int32_t>(turnOnTransition));
    }
}

void UIObjectTransition::SetPosBeforeSlide() {
    beforeSlidePos = SlidePoint(slideInFrom, customSlideInPoint,
                                "Assign a 'customSlideInPoint' to use custom slide mode !");
}

void UIObjectTransition::SetPosAfterSlide() {
    afterSlidePos = SlidePoint(slideOutTo, customSlideOutPoint,
                               "Assign a 'customSlideOutPoint' to use custom slide mode !");
}

glm::vec3 UIObjectTransition::SlidePoint(SlideDirection direction,
                                         const engine::Ref<engine::Transform>& custom,
                                         const char* missingWarning) const {
    const engine::Input& input = gameObject()->runtime().input();
    auto* rect = GetComponent<engine::RectTransform>();
    glm::vec2 size = rect ? rect->size() : glm::vec2{0.0f};
    // The full screen size plus the element's own size carries it clear of the edge from wherever
    // it rests. For example, an element 200 wide on a screen 1080 wide, going Right, gets a point
    // 1280 to the right of initPos. Without a RectTransform only the screen size counts.
    float extent = IsHorizontal(direction) ? size.x + static_cast<float>(input.ScreenWidth())
                                           : size.y + static_cast<float>(input.ScreenHeight());
    if (direction == SlideDirection::Custom) {
        // The custom point's position is copied now, so moving that object later has no effect on
        // the slide.
        if (custom) return custom->position();
        engine::Log::Warning(missingWarning);
    }
    // A Custom direction with no point set also ends here and yields initPos itself, so that slide
    // covers no distance.
    return initPos + DirectionOf(direction) * extent;
}

void UIObjectTransition::SetPosition(glm::vec3 position) {
    transform()->SetPosition(position);
}

void UIObjectTransition::ApplyEase(tw::Tween& tween) const {
    if (useCustomAnimCurve)
        tween.SetEase(customAnimCurve);
    else
        tween.SetEase(animEase);
}

void UIObjectTransition::ScaleUpAnim() {
    // An element already active may stand at full scale, so the growth is made to start from zero
    // here as well.
    transform()->SetLocalScale(glm::vec3{0.0f});
    tw::Tween tween = tw::ScaleLocal(transform(), glm::vec3{turnOnScaleValue}, turnOnDuration);
    ApplyEase(tween);
}

void UIObjectTransition::ScaleDownAnim() {
    tw::Tween tween = tw::ScaleLocal(transform(), glm::vec3{0.0f}, turnOffDuration);
    ApplyEase(tween);
}

void UIObjectTransition::FadeAnim(bool isFadeIn) {
    auto* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Warning(
            "If you want to fade this object, you need to add image component on it!");
        return;
    }
    // Fades do not go through ApplyEase, so animEase and the custom curve have no effect on them.
    if (isFadeIn)
        tw::Fade(image, turnOnFadeValue, turnOnDuration);
    else
        tw::Fade(image, 0.0f, turnOffDuration);
}

void UIObjectTransition::SlideInAnim() {
    tw::Tween tween = tw::Move(transform(), initPos, turnOnDuration);
    ApplyEase(tween);
}

void UIObjectTransition::SlideOutAnim() {
    // The callback runs when the tween ends, by which time the component may be destroyed. The Ref
    // then tests false, where a captured this would dangle.
    engine::Ref<UIObjectTransition> self(this);
    tw::Tween tween = tw::Move(transform(), afterSlidePos, turnOffDuration);
    ApplyEase(tween);
    tween.OnComplete([self] {
        if (!self) return;
        // The object is deactivated before it moves, so the jump from the exit point to the
        // entrance point is not seen.
        self->gameObject()->SetActive(false);
        self->SetPosition(self->beforeSlidePos);
    });
}
