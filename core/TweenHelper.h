// TweenHelper: small tween recipes the game's feedback shares.
#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

class TweenHelper {
public:
    TweenHelper() = delete;

    static constexpr int kPunchVibrato = 10;
    static constexpr float kPunchElasticity = 1.0f;

    // A scale punch that always starts and ends at `initScale`: whatever was tweening the
    // transform is killed where it stands (not completed), so punches that overlap never
    // pile up on a half-punched scale. The punch swings by initScale * punchForce.
    static void PunchTransformAnim(engine::Transform* trToAnim, glm::vec3 initScale,
                                   float punchForce, float duration);
};
