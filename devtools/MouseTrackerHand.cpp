/*
 * Each frame poses the hand from the primary button's state, then moves the object to the pointer.
 * Awake picks which of the two pictures shows and saves the rest rotation that later poses return
 * to, while Start can remove the object altogether.
 */
#include "devtools/MouseTrackerHand.h"

#include "devtools/HandAnimator.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

const int MouseTrackerHand::İsClicked = HandAnimator::StringToHash(HandAnimator::kIsClicked);

void MouseTrackerHand::Awake() {
    engine::Transform* woman = womanHand.Get();
    if (woman) {
        // Must be read here, before PoseWomanHand first overwrites it. The rest scale is not
        // saved: release sets it to 1.
        womanHandInitRot = woman->localRotation();
        woman->gameObject()->SetActive(isWomanHand);
    }
    if (engine::Transform* cartoon = cartoonHand.Get())
        cartoon->gameObject()->SetActive(!isWomanHand);
}

void MouseTrackerHand::Start() {
    if (disableOnMobile) engine::Destroy(gameObject());
}

void MouseTrackerHand::Update() {
    const bool held = gameObject()->runtime().input().GetMouseButton(0);
    if (isWomanHand) PoseWomanHand(held);
    if (HandAnimator* animator = handAnimator.Get()) animator->SetBool(İsClicked, held);
    Follow();
}

void MouseTrackerHand::PoseWomanHand(bool held) {
    engine::Transform* woman = womanHand.Get();
    if (!woman) return;
    const engine::Transform* pressed = womanHandOnClickTr.Get();
    if (held && pressed) {
        woman->SetLocalScale(pressed->localScale());
        woman->SetLocalRotation(pressed->localRotation());
    } else {
        woman->SetLocalScale(glm::vec3(1.0f));
        woman->SetLocalRotation(womanHandInitRot);
    }
}

void MouseTrackerHand::Follow() {
    const glm::vec2 p = gameObject()->runtime().input().MousePosition();
    engine::Transform* self = transform();
    const engine::Camera* camera = screenSpaceCamera.Get();
    if (renderMode == CanvasRenderMode::ScreenSpaceCamera && camera) {
        // ScreenToWorldPoint takes a depth from the camera as its third value; a camera at z = -10
        // passes 10, which reaches the plane z = 0 when it looks along +z.
        const float z = camera->transform()->position().z;
        self->SetPosition(camera->ScreenToWorldPoint({p.x, p.y, -z}));
        self->SetLocalScale(glm::vec3(trackerScaleOnScreenSpace));
    } else {
        self->SetPosition({p.x, p.y, 0.0f});
    }
}
