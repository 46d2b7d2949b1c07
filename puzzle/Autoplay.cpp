/*
 * Plays by feeding pointer presses to the runtime's input. During a level, BeforeFrame sets the
 * pace and TapFreeScrew picks a screw that is both free and reachable by ray; between levels,
 * TapButtonWhenStill is called with a button and counts unchanged frames across calls, so it needs
 * one call per frame.
 */
#include "puzzle/Autoplay.h"

#include "engine/camera/Camera.h"
#include "engine/collision/Physics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "puzzle/InputController.h"
#include "puzzle/ScrewController.h"

bool Autoplay::BeforeFrame(int framesInLevel) {
    // The first try falls on frame 30, then 36, 42 and so on; a try that finds no screw waits for
    // the next slot.
    if (framesInLevel < kSettleFrames || (framesInLevel - kSettleFrames) % kTapInterval != 0)
        return false;
    return TapFreeScrew();
}

bool Autoplay::TapFreeScrew() {
    for (ScrewController* screw : runtime_.scenes().FindObjectsOfType<ScrewController>()) {
        if (!screw->CanComeOut() || !TapReaches(*screw)) continue;
        glm::vec2 at = ScreenPointOf(*screw);
        runtime_.input().PointerDown(at);
        runtime_.input().PointerUp(at);
        return true;
    }
    return false;
}

glm::vec2 Autoplay::ScreenPointOf(const ScrewController& screw) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return glm::vec2(0.0f);
    // The head's centre: a little along the screw's axis from where it sits.
    glm::vec3 head = screw.transform()->TransformPoint({0.0f, 0.06f, 0.0f});
    return glm::vec2(camera->WorldToScreenPoint(head));
}

bool Autoplay::TapReaches(const ScrewController& screw) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    // Without an input controller the mask stays zero, which selects no layer.
    int mask = 0;
    if (auto* input = runtime_.scenes().FindObjectOfType<InputController>())
        mask = input->layerMask;
    engine::RaycastHit hit;
    engine::Ray ray = camera->ScreenPointToRay(ScreenPointOf(screw));
    if (!engine::Physics::Raycast(ray, hit, InputController::kRayDistance,
                                  static_cast<uint32_t>(mask)))
        return false;
    // Something nearer the camera takes the hit instead, so a covered screw is passed over.
    return hit.collider->gameObject() == screw.gameObject();
}

bool Autoplay::TapButtonWhenStill(const engine::Button& button) {
    auto* rect = button.gameObject()->GetComponent<engine::RectTransform>();
    if (!rect || !button.isActiveAndEnabled() || !button.IsInteractable()) {
        // A hidden or disabled button starts its wait afresh, and may be tapped again when it
        // returns.
        stillFrames_ = 0;
        tapped_ = false;
        return false;
    }
    engine::UiRect now = rect->ScreenRect();
    // The comparison is exact, so even a slight movement restarts the count.
    bool same = now.min == lastRect_.min && now.max == lastRect_.max;
    lastRect_ = now;
    if (!same) {
        stillFrames_ = 0;
        tapped_ = false;
        return false;
    }
    // The frame that first records a rectangle counts as zero, so the tap can come 150 unchanged
    // frames later. After a tap, tapped_ blocks more until a reset above.
    if (tapped_ || ++stillFrames_ < kStillFrames || now.width() <= 0.0f || now.height() <= 0.0f)
        return false;
    glm::vec2 centre = now.center();
    auto* ui = runtime_.GetSystem<engine::UiSystem>();
    engine::Graphic* hit = ui ? ui->Raycast(centre) : nullptr;
    // The graphic hit may be a child of the button, such as its label. If something else covers
    // it, the count is kept and the next frame tries again.
    if (!hit || !hit->transform()->IsChildOf(button.transform())) return false;
    runtime_.input().PointerDown(centre);
    runtime_.input().PointerUp(centre);
    tapped_ = true;
    return true;
}
