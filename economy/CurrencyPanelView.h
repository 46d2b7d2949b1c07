// CurrencyPanelView: the gold display of the won screen, and the level's gold reward.
//
// Opening it shows the stored gold, and its first frame the manager's gold and gem; while a
// reward waits to be counted up, both show the balance before that reward instead.
// UpdateCurrencyOnSuccess pays the level's reward onto the whole stored balance through the
// currency manager (saved, then announced to every display) and, after a delay, counts the
// text up to the new balance. Each call counts up on its own. While enabled it follows the
// manager's gold and gem announcements, but not the gold of a reward it is counting up.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "economy/BalanceView.h"

namespace engine::content {
template <class T>
class TypeBuilder;
}

namespace CurrencySystem {

class LevelCoinContainer;

class CurrencyPanelView : public BalanceView {
public:
    static constexpr float kCountUpDuration = 0.5f;

    CurrencyPanelView() : BalanceView(SoftCurrencyType::Gold) {}

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void SetInitialValues();
    void LoadGoldAmount();
    void UpdateCurrencyOnSuccess(float setDelay);
    // The next UpdateCurrencyOnSuccess pays `gold` in place of the level's reward (a board
    // played outside the level list has a reward of its own).
    void PayNextInstead(int32_t gold) { nextReward_ = gold; }

private:
    friend void DescribeCurrencyPanelView(engine::content::TypeBuilder<CurrencyPanelView>& type);

    // The manager's gold definition, or null with a warning.
    CurrencySO* Gold() const;
    // An announced change; the count-up owns the gold text while it runs.
    void OnAnnouncedChange(CurrencySO* currencySo, float amount);
    engine::Delegate<CurrencySO*, float> AnnouncementListener();
    int32_t GetCurrentLevelGoldReward() const;
    void CountUp(int32_t from, int32_t to, float delay);
    void ShowBalanceBeforeReward();

    std::shared_ptr<LevelCoinContainer> levelGoldContainer;
    std::optional<int32_t> countFrom_;
    std::optional<int32_t> nextReward_;  // the balance before the reward being counted up
};

}  // namespace CurrencySystem
