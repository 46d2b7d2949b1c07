// MouseTrackerHand: a hand that follows the pointer and presses while the primary button is
// held, for screen captures of play.
//
// Two pictures: the cartoon hand, posed by its animator's "isClicked", and a lifelike hand
// that takes the pressed pose of womanHandOnClickTr (its local scale and rotation) while held
// and its own rest pose otherwise. On an overlay canvas the hand sits at the pointer's pixel;
// on a camera's canvas at the camera's world point for it on the plane z = 0, scaled.
//
// It removes its object on its first frame unless disableOnMobile is cleared (the game's
// --capture-hand does), so the phone game never shows it.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class HandAnimator;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class MouseTrackerHand : public engine::Behaviour {
public:
    bool isWomanHand = false;
    bool disableOnMobile = true;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    engine::Ref<engine::Camera> screenSpaceCamera;
    float trackerScaleOnScreenSpace = 0.15f;
    engine::Ref<HandAnimator> handAnimator;
    engine::Ref<engine::Transform> cartoonHand;
    engine::Ref<engine::Transform> womanHand;
    engine::Ref<engine::Transform> womanHandOnClickTr;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static const int İsClicked;

    void PoseWomanHand(bool held);
    void Follow();

    glm::quat womanHandInitRot{1.0f, 0.0f, 0.0f, 0.0f};
};
