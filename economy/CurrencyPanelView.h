// CurrencyPanelView: the gold display of the won screen, and the level's gold reward.
//
// Opening it shows the stored gold, and its first frame the manager's gold and gem; while a
// reward waits to be counted up, both show the balance before that reward instead.
// UpdateCurrencyOnSuccess pays the level's reward straight into the store (the manager's
// in-memory balance and its announcement are left alone: the store is what the next scene
// loads) and, after a delay, counts the text up to the new balance. Each call counts up on its
// own. While enabled it also listens to GameEventHub::CurrencyChangedEvent.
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

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void SetInitialValues();
    void LoadGoldAmount();
    void UpdateCurrencyOnSuccess(float setDelay);

private:
    friend void DescribeCurrencyPanelView(engine::content::TypeBuilder<CurrencyPanelView>& type);

    // The manager's gold definition, or null with a warning.
    CurrencySO* Gold() const;
    int32_t GetCurrentLevelGoldReward() const;
    void CountUp(int32_t from, int32_t to, float delay);
    void ShowBalanceBeforeReward();

    std::shared_ptr<LevelCoinContainer> levelGoldContainer;
    std::optional<int32_t> countFrom_;  // the balance before the reward being counted up
};

}  // namespace CurrencySystem
