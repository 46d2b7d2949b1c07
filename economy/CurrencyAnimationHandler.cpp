/*
 * Runs each coin through a chain of tweens in which the completion of one step starts the next:
 * LaunchCoin scatters, FlyToTarget travels, Land cleans up and punches the target. The delayed
 * claim schedules that burst and separately tells the panel to pay, so the payment does not depend
 * on the coins' references. The later steps are static and work only from the coin reference and
 * the Flight they are given, not from the handler.
 */
#include "economy/CurrencyAnimationHandler.h"

#include <string>
#include <utility>

#include "core/TweenHelper.h"
#include "economy/CurrencyPanelView.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"

namespace CurrencySystem {

namespace tw = engine::tween;

namespace {

void WarnMissing(const char* field) {
    engine::Log::Warning(std::string("CurrencyAnimationHandler: ") + field + " is not set");
}

}  // namespace

// Invoke is given its method as a string, so a renamed method needs both its registration and that
// string changed.
ENGINE_REGISTER_METHOD(CurrencyAnimationHandler, ClaimCurrencyGroupAnimationDelayed);
ENGINE_REGISTER_METHOD(CurrencyAnimationHandler, ClaimCurrencyGroupAnimation);

void CurrencyAnimationHandler::Awake() {
    // Taken before any punch has run, so a scale caught in the middle of a punch cannot become the
    // resting scale.
    if (targetCurrencyIconOnScene)
        targetIconInitScale = targetCurrencyIconOnScene->localScale();
    else
        WarnMissing("targetCurrencyIconOnScene");
}

// With the default durations, a delayTime of 0.5 launches the coins after 0.5 s and starts the
// count-up after 0.5 + 1 + 2 = 3.5 s. The random landing lag is not part of the sum, so a coin may
// land up to 0.2 s after that.
void CurrencyAnimationHandler::ClaimCurrencyGroupAnimationDelayed(float delayTime) {
    Invoke("ClaimCurrencyGroupAnimation", delayTime);
    // The count-up starts when the coins have had their full scatter and flight.
    if (currencyPanelView)
        currencyPanelView->UpdateCurrencyOnSuccess(delayTime + explodeAnimDuration +
                                                   moveToTargetAnimDuration);
    else
        WarnMissing("currencyPanelView");
}

void CurrencyAnimationHandler::ClaimCurrencyGroupAnimation() {
    if (!HasReferences()) return;
    // One Flight serves the whole burst; each coin's callbacks hold their own copy, so it may go
    // out of scope here.
    const Flight flight{targetCurrencyIconOnScene, targetIconInitScale, moveToTargetAnimDuration,
                        moveToTargetEase};
    for (int32_t i = 0; i < levelEndClaimedIconCount; ++i)
        LaunchCoin(flight);
}

bool CurrencyAnimationHandler::HasReferences() const {
    bool complete = true;
    // The loop does not stop at the first empty reference, so one claim names all that are
    // missing.
    for (const auto& [ref, field] :
         {std::pair{&animStartPoint, "animStartPoint"},
          std::pair{&refCurrencyIconOnScene, "refCurrencyIconOnScene"},
          std::pair{&targetCurrencyIconOnScene, "targetCurrencyIconOnScene"}}) {
        if (*ref) continue;
        WarnMissing(field);
        complete = false;
    }
    return complete;
}

void CurrencyAnimationHandler::LaunchCoin(const Flight& flight) {
    engine::Transform* reference = refCurrencyIconOnScene.Get();
    // The copy goes under the reference's own parent, so the reference's local scale means the
    // same for both.
    engine::GameObject* copy =
        engine::content::Instantiate(*reference->gameObject(), reference->parent());
    if (!copy) {
        engine::Log::Warning("CurrencyAnimationHandler: the reference icon could not be copied");
        return;
    }
    // The reference may itself be inactive in the scene; the copy has to be active to be seen.
    copy->SetActive(true);
    engine::Transform* coin = copy->transform();
    coin->SetLocalScale(glm::vec3(0.0f));
    // The start point's local position is used unconverted, so it fits a start point under the
    // same parent as the reference.
    coin->SetLocalPosition(animStartPoint->localPosition());

    const glm::vec3 p = coin->localPosition();
    const glm::vec3 r = engine::Random::InsideUnitSphere();
    // The offset is subtracted after the random push: with p.x 10, r.x 0.5, a force of 100 and an
    // offset of 20, x becomes 10 + 50 - 20 = 40. The random z is dropped, which keeps the coins in
    // one plane.
    const glm::vec3 scatter{p.x + r.x * explodeAnimForceAmount - goldPosOffset.x,
                            p.y + r.y * explodeAnimForceAmount - goldPosOffset.y, 0.0f};
    tw::ScaleLocal(coin, reference->localScale(), explodeAnimDuration);
    // The callbacks hold a Ref and not the raw pointer, because the coin may be destroyed before a
    // tween completes; each later step tests it first.
    engine::Ref<engine::Transform> coinRef(coin);
    tw::MoveLocal(coin, scatter, explodeAnimDuration)
        .SetEase(explosionEase)
        .OnComplete([coinRef, flight] { FlyToTarget(coinRef, flight); });
}

void CurrencyAnimationHandler::FlyToTarget(const engine::Ref<engine::Transform>& coin,
                                           const Flight& flight) {
    if (!coin) return;
    if (!flight.target) {
        WarnMissing("targetCurrencyIconOnScene");
        return;
    }
    // Drawn separately for each coin, so coins that finished scattering together do not all land
    // at once.
    const float lag = engine::Random::Range(0.0f, kMaxLandingLag);
    // This leg uses world positions because the target icon may hang under another parent than the
    // coin. The target's position is read once here, so a target that moves during the flight is
    // not followed.
    tw::Move(coin.Get(), flight.target->position(), flight.duration)
        .SetDelay(lag)
        .SetEase(flight.ease)
        .OnComplete([coin, flight] { Land(coin, flight); });
}

void CurrencyAnimationHandler::Land(const engine::Ref<engine::Transform>& coin,
                                    const Flight& flight) {
    if (coin) engine::Destroy(coin->gameObject(), kCoinLinger);
    TweenHelper::PunchTransformAnim(flight.target.Get(), flight.targetInitScale, kTargetPunchForce,
                                    kTargetPunchDuration);
}

}  // namespace CurrencySystem
