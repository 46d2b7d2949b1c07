// UIObjectTransition: the entrance and exit of an interface element.
//
// Each activation puts the element into its start pose (zero scale or zero image alpha at its
// creation point, or parked off-screen for a slide); the entrance scales, fades or slides it in,
// the exit scales or fades it out (it stays active) or slides it out and deactivates it. The slide
// points are computed once, on the first activation, from the screen and rectangle sizes of then.
// An enum value outside its members logs an error naming it and does nothing.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine
namespace engine::tween {
class Tween;
}

enum class TransitionType : int32_t { Scale = 0, Fade = 1, Slide = 2 };
enum class SlideDirection : int32_t { Up = 0, Down = 1, Right = 2, Left = 3, Custom = 4 };

class UIObjectTransition : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;

    // Runs TurnOnTransition once after turnOnDelayTime seconds of game time.
    void TurnOnTransitionWithDelay();
    // Activates the element and plays its entrance.
    void TurnOnTransition();
    // Plays the exit; a running entrance is left to run alongside.
    void TurnOffTransition();

    glm::vec3 InitPos() const { return initPos; }
    glm::vec3 BeforeSlidePos() const { return beforeSlidePos; }
    glm::vec3 AfterSlidePos() const { return afterSlidePos; }

    // Authored per element.
    bool turnOnAtStart = false;
    float turnOnDelayTime = 1.0f;
    engine::tween::Ease animEase = engine::tween::Ease::Unset;
    bool useCustomAnimCurve = false;
    engine::tween::Curve customAnimCurve;
    TransitionType turnOnTransition = TransitionType::Scale;
    float turnOnScaleValue = 1.0f;
    SlideDirection slideInFrom = SlideDirection::Up;
    engine::Ref<engine::Transform> customSlideInPoint;
    float turnOnFadeValue = 1.0f;
    float turnOnDuration = 0.5f;
    TransitionType turnOffTransition = TransitionType::Scale;
    SlideDirection slideOutTo = SlideDirection::Up;
    engine::Ref<engine::Transform> customSlideOutPoint;
    float turnOffDuration = 0.5f;

private:
    void SetStartSettings();
    void SetPosBeforeSlide();
    void SetPosAfterSlide();
    // The slide point for `direction`, or the custom point when that is chosen and set.
    glm::vec3 SlidePoint(SlideDirection direction, const engine::Ref<engine::Transform>& custom,
                         const char* missingWarning) const;
    void SetPosition(glm::vec3 position);
    // Scale and slide tweens follow the custom curve when chosen, else animEase.
    void ApplyEase(engine::tween::Tween& tween) const;
    void ScaleUpAnim();
    void ScaleDownAnim();
    void FadeAnim(bool isFadeIn);
    void SlideInAnim();
    void SlideOutAnim();

    bool isInitPosSet = false;
    bool isSlidePosSet = false;
    glm::vec3 initPos{0.0f};
    glm::vec3 afterSlidePos{0.0f};
    glm::vec3 beforeSlidePos{0.0f};
};
