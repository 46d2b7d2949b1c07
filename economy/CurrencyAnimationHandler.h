// CurrencyAnimationHandler: the won screen's shower of coins into the gold balance.
//
// A claim pays the level's reward at once (through the currency panel, whose count-up is
// timed to start as the coins land) and, after the claim's delay, bursts copies of the
// reference icon out of the start point: each grows to the reference's scale while it
// scatters, waits up to kMaxLandingLag, flies to where the target icon then is, is destroyed
// kCoinLinger later, and punches the target icon's scale. A count of 0 pays without coins.
//
// Everything a coin needs is copied into its tweens, so the handler keeps no state between
// claims. A reference left empty is reported with a warning naming it, and that part skipped.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class Transform;
}
namespace engine::content {
template <class T>
class TypeBuilder;
}

namespace CurrencySystem {

class CurrencyPanelView;

class CurrencyAnimationHandler : public engine::Behaviour {
public:
    static constexpr float kMaxLandingLag = 0.2f;
    static constexpr float kCoinLinger = 0.15f;
    static constexpr float kTargetPunchForce = 0.2f;
    static constexpr float kTargetPunchDuration = 0.2f;

    void Awake() override;

    void ClaimCurrencyGroupAnimationDelayed(float delayTime);
    void ClaimCurrencyGroupAnimation();

private:
    friend void DescribeCurrencyAnimationHandler(
        engine::content::TypeBuilder<CurrencyAnimationHandler>& type);

    // The second half of a coin's trip, carried by value from tween to tween.
    struct Flight {
        engine::Ref<engine::Transform> target;
        glm::vec3 targetInitScale{1.0f};
        float duration = 0.0f;
        engine::tween::Ease ease = engine::tween::Ease::Unset;
    };

    bool HasReferences() const;
    void LaunchCoin(const Flight& flight);
    static void FlyToTarget(const engine::Ref<engine::Transform>& coin, const Flight& flight);
    static void Land(const engine::Ref<engine::Transform>& coin, const Flight& flight);

    engine::Ref<CurrencyPanelView> currencyPanelView;
    int32_t levelEndClaimedIconCount = 0;
    engine::Ref<engine::Transform> animStartPoint;
    engine::Ref<engine::Transform> refCurrencyIconOnScene;
    engine::Ref<engine::Transform> targetCurrencyIconOnScene;
    float explodeAnimForceAmount = 1.0f;
    float explodeAnimDuration = 1.0f;
    float moveToTargetAnimDuration = 2.0f;
    engine::tween::Ease explosionEase = engine::tween::Ease::Unset;
    engine::tween::Ease moveToTargetEase = engine::tween::Ease::Unset;
    glm::vec3 goldPosOffset{0.0f};

    // The target icon's resting scale, which every punch returns it to.
    glm::vec3 targetIconInitScale{1.0f};
};

}  // namespace CurrencySystem
