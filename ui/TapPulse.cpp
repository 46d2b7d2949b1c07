/*
 * Starts an endless shrink-and-return tween on enable and removes it on disable.
 */
#include "ui/TapPulse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"

namespace tw = engine::tween;

void TapPulse::OnEnable() {
    engine::Transform* self = transform();
    // The tween starts from the current scale, so this gives each enable the same pulse.
    self->SetLocalScale(glm::vec3(1.0f));
    tw::ScaleLocal(self, glm::vec3(pressedScale, pressedScale, 1.0f), pressSeconds)
        .SetEase(tw::Ease::InOutSine)
        .SetLoops(-1, tw::LoopType::Yoyo);
}

void TapPulse::OnDisable() {
    // Killed before the reset, or the endless tween would overwrite the rest scale. Other tweens
    // on this transform end too.
    tw::KillTweensOf(gameObject()->runtime(), transform());
    transform()->SetLocalScale(glm::vec3(1.0f));
}
