/*
 * Restarts a punch animation on a transform's scale from a given size, so repeated calls do not
 * build on a half-finished punch.
 */
#include "core/TweenHelper.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"

namespace tw = engine::tween;

void TweenHelper::PunchTransformAnim(engine::Transform* trToAnim, glm::vec3 initScale,
                                     float punchForce, float duration) {
    if (!trToAnim) {
        engine::Log::Warning("TweenHelper: PunchTransformAnim has no transform to punch");
        return;
    }
    engine::Runtime& runtime = trToAnim->gameObject()->runtime();
    if (tw::IsTweening(runtime, trToAnim)) tw::KillTweensOf(runtime, trToAnim);
    // Follows the kill, so no running tween overwrites the reset.
    trToAnim->SetLocalScale(initScale);
    // The strength is relative: initScale 2 with punchForce 0.25 punches by 0.5.
    tw::PunchScale(trToAnim, initScale * punchForce, duration, kPunchVibrato, kPunchElasticity);
}
