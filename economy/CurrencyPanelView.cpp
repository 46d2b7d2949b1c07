/*
 * Shows the gold balance and, on a win, stores the new total at once while the text climbs to it
 * later. countFrom_ ties the two together: UpdateCurrencyOnSuccess sets it to the old balance,
 * gold announcements are ignored while it is set, and the tween's completion clears it. OnEnable
 * and OnDisable pair the subscription to the manager's announcements.
 */
#include "economy/CurrencyPanelView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/CurrencyEvents.h"
#include "core/Keys.h"
#include "economy/CurrencyManager.h"
#include "economy/CurrencySO.h"
#include "economy/CurrencySaveManager.h"
#include "economy/LevelCoinContainer.h"
#include "engine/core/MethodRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Text.h"
#include "services/save/SaveManager.h"

namespace CurrencySystem {

namespace tw = engine::tween;

namespace {

constexpr int64_t kMinInt = std::numeric_limits<int32_t>::min();
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

// Toward zero, as a cast would, but a balance beyond int32 saturates and NaN reads as 0.
int32_t Truncate(float amount) {
    // Needed before the clamp, which would let NaN through to a cast with undefined behaviour.
    if (std::isnan(amount)) return 0;
    // The clamp is done in double because float cannot hold 2147483647 exactly: 12.9 gives 12,
    // -12.9 gives -12 and 3e9 gives 2147483647.
    double whole = std::trunc(static_cast<double>(amount));
    return static_cast<int32_t>(
        std::clamp(whole, static_cast<double>(kMinInt), static_cast<double>(kMaxInt)));
}

// The sum is taken in 64 bits so that it cannot overflow before the clamp: 2147483600 + 100 gives
// 2147483647.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp(int64_t{a} + b, kMinInt, kMaxInt));
}

}  // namespace

ENGINE_REGISTER_METHOD(CurrencyPanelView, UpdateCurrencyOnSuccess);

engine::Delegate<CurrencySO*, float> CurrencyPanelView::AnnouncementListener() {
    return {this, &CurrencyPanelView::OnAnnouncedChange};
}

void CurrencyPanelView::OnEnable() {
    EventManager::OnCurrencyChanged.AddListener(AnnouncementListener());
    LoadGoldAmount();
}

void CurrencyPanelView::OnDisable() {
    EventManager::OnCurrencyChanged.RemoveListener(AnnouncementListener());
}

void CurrencyPanelView::OnAnnouncedChange(CurrencySO* currencySo, float amount) {
    const bool countedGold = countFrom_ && currencySo &&
                             currencySo->currencyType == CurrencyType::Soft &&
                             currencySo->softCurrencyType == SoftCurrencyType::Gold;
    if (!countedGold) OnCurrencyChanged(currencySo, amount);
}

void CurrencyPanelView::Start() {
    SetInitialValues();
}

void CurrencyPanelView::SetInitialValues() {
    // The order matters: while a reward is pending, the second call overwrites the gold that the
    // first has just shown.
    ShowManagerBalances();
    ShowBalanceBeforeReward();
}

void CurrencyPanelView::LoadGoldAmount() {
    CurrencySO* gold = Gold();
    if (!gold) return;
    float stored = CurrencySaveManager::I().LoadCurrency(gold->uniqueSaveKey, gold->initialAmount);
    OnCurrencyChanged(gold, stored);
    ShowBalanceBeforeReward();
}

// The reward may be stored before this panel opens (the won panel's own opening pays it):
// until the count-up starts the player must see what they had, not the paid total.
void CurrencyPanelView::ShowBalanceBeforeReward() {
    if (!countFrom_) return;
    if (CurrencySO* gold = Gold()) OnCurrencyChanged(gold, static_cast<float>(*countFrom_));
}

void CurrencyPanelView::UpdateCurrencyOnSuccess(float setDelay) {
    CurrencySO* gold = Gold();
    if (!gold) return;
    // The optional is tested, not its value, so an override of 0 pays 0 instead of the level's
    // reward. The reset below makes an override good for one payment.
    const int32_t reward = nextReward_ ? *nextReward_ : GetCurrentLevelGoldReward();
    nextReward_.reset();
    const int32_t start =
        Truncate(CurrencySaveManager::I().LoadCurrency(gold->uniqueSaveKey, gold->initialAmount));
    const int32_t end = SaturatingAdd(start, reward);
    // Set before SetAmount below, whose announcement also reaches this panel while it is enabled
    // and would show the new total at once. With 100 stored and a reward of 50, the text stays at
    // 100, 150 is saved, and after the delay the tween counts from 100 to 150.
    countFrom_ = start;
    ShowBalanceBeforeReward();
    CountUp(start, end, setDelay);
    CurrencyManager::I().SetAmount(gold, static_cast<float>(end));
}

CurrencySO* CurrencyPanelView::Gold() const {
    CurrencySO* gold = CurrencyManager::I().GetCurrencySO(
        CurrencyType::Soft, SoftCurrencyType::Gold, HardCurrencyType::Null);
    if (!gold) Warn("no gold currency is registered");
    return gold;
}

int32_t CurrencyPanelView::GetCurrentLevelGoldReward() const {
    if (!levelGoldContainer) {
        Warn("levelGoldContainer is not set; the level pays nothing");
        return 0;
    }
    // With nothing stored the count reads as 1, so the first level's reward is paid.
    const auto played =
        Vellmark::SaveManager::SaveManager::LoadValue<int32_t>(Keys::PLAYED_LEVEL_COUNT, 1);
    return levelGoldContainer->RewardForLevel(played);
}

void CurrencyPanelView::CountUp(int32_t from, int32_t to, float delay) {
    // The tween is started even without a text, because its completion is what clears countFrom_.
    if (!softCurrencyText) Warn("softCurrencyText is not set; the count-up is not shown");
    // The tween owns its counter and holds the text weakly, so it may outlive the panel and
    // the text; its target lets KillTweensOf(panel) stop it.
    auto counter = std::make_shared<int>(from);
    engine::Ref<engine::Text> text = softCurrencyText;
    engine::Ref<CurrencyPanelView> self(this);
    tw::To<int>([counter] { return *counter; }, [counter](int value) { *counter = value; }, to,
                kCountUpDuration)
        .SetDelay(delay)
        .SetEase(tw::Ease::Linear)
        .SetTarget(this)
        .OnUpdate([counter, text] {
            if (text) text->SetText(std::to_string(*counter));
        })
        .OnComplete([self] {
            if (self) self->countFrom_.reset();
        });
}

}  // namespace CurrencySystem
