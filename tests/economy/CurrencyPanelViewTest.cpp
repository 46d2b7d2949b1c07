// The won screen's gold display: what it shows on opening and on its first frame, the level
// reward it pays into the store, and the count-up that shows it.
#include <climits>
#include <optional>

#include "economy/ArgumentOutOfRangeError.h"
#include "economy/MoneyPanelView.h"
#include "economy/StoredBalanceText.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/economy/WonScreenFixture.h"

namespace economytest {
namespace {

// Adds a reader for the gold text that tells the running count from a plain balance by the leading
// '$'.
class CurrencyPanelViewTest : public WonScreenTest {
protected:
    // The count shown by the gold text, or none while it still shows a prefixed balance.
    std::optional<int> Count() {
        const std::string text = GoldText();
        if (text.empty() || text[0] == '$') return std::nullopt;
        // Expects bare digits with an optional minus sign. std::stoi throws on text that does not
        // start with a number.
        return std::stoi(text);
    }
};

TEST_F(CurrencyPanelViewTest, OpeningShowsTheStoredGoldThenTheManagersBalances) {
    SaveManager::SaveValue("gold", 700.0f);
    SaveManager::SaveValue("gem", 12.5f);
    gold->icon = ShippedIcon("Gold");
    gem->icon = ShippedIcon("Gem");
    ASSERT_NE(gold->icon, gem->icon);
    Manager();
    SaveManager::SaveValue("gold", 650.0f);  // the store moves on; the manager keeps 700
    Load();
    EXPECT_EQ(GoldText(), "$650");  // from the store
    EXPECT_EQ(TextOf("gemText")->text(), "");

    Frame();  // the first frame shows the manager's in-memory balances and icons
    EXPECT_EQ(GoldText(), "$700");
    EXPECT_EQ(TextOf("gemText")->text(), "G12.5");
    EXPECT_EQ(ImageOf("goldIcon")->sprite, gold->icon);
    EXPECT_EQ(ImageOf("gemIcon")->sprite, gem->icon);

    Panel()->gameObject()->SetActive(false);
    Panel()->gameObject()->SetActive(true);  // every opening reloads; the first frame is past
    Frame();
    EXPECT_EQ(GoldText(), "$650");
}

TEST_F(CurrencyPanelViewTest, FollowsTheManagersGoldAndGemOnlyWhileEnabled) {
    CurrencyManager* manager = Manager();
    Load();
    Frame();
    manager->IncreaseAmount(gem.get(), 3.0f);
    manager->IncreaseAmount(gold.get(), 4.0f);
    manager->IncreaseAmount(dollar.get(), 6.0f);  // not this panel's soft currency
    EXPECT_EQ(TextOf("gemText")->text(), "G8");
    EXPECT_EQ(GoldText(), "$4");

    Panel()->SetEnabled(false);
    manager->IncreaseAmount(gem.get(), 1.0f);
    EXPECT_EQ(TextOf("gemText")->text(), "G8");
}

TEST_F(CurrencyPanelViewTest, ACurrencyTypeOutsideTheEnumIsAnOutOfRangeError) {
    Manager();
    Load();
    auto odd = Definition(static_cast<CurrencyType>(9), SoftCurrencyType::Gold,
                          HardCurrencyType::Null, "odd");
    try {
        Panel()->OnCurrencyChanged(odd.get(), 1.0f);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ActualValue(), 9);
    }
    Panel()->OnCurrencyChanged(
        Definition(CurrencyType::Null, SoftCurrencyType::Gold, HardCurrencyType::Gem, "none").get(),
        5.0f);  // a Null type shows nothing
    EXPECT_EQ(GoldText(), "$0");
}

TEST_F(CurrencyPanelViewTest, TheRewardIsStoredAtOnceAndCountedUpLinearlyAfterTheDelay) {
    SaveManager::SaveValue("gold", 480.0f);
    CurrencyManager* manager = Manager();
    Load();
    Frame();
    const double called = now;
    Panel()->UpdateCurrencyOnSuccess(1.0f);
    EXPECT_EQ(StoredGold(), 500.0f);
    EXPECT_EQ(manager->GetAmount(gold.get()), 500.0f) << "paid through the manager";

    std::optional<double> first;
    int last = 0;
    while (now - called < 2.0) {
        Frame();
        std::optional<int> count = Count();
        if (!count) {
            EXPECT_EQ(GoldText(), "$480");
            continue;
        }
        if (!first) first = now - called;
        EXPECT_GE(*count, last);
        last = *count;
        // On the line from 480 at 1 s to 500 at 1.5 s, give or take a frame.
        double expected = 480.0 + 20.0 * std::clamp((now - called - 1.0) / 0.5, 0.0, 1.0);
        EXPECT_NEAR(*count, expected, 20.0 * kDt / 0.5 + 1.0) << "at " << now - called;
    }
    ASSERT_TRUE(first.has_value());
    EXPECT_NEAR(*first, 1.0, 1.5 * kDt);
    EXPECT_EQ(GoldText(), "500");
    EXPECT_EQ(StoredGold(), 500.0f);
}

// The won panel pays the reward as it opens, before its gold display is enabled: at every win
// of a session, not only the first, the display must hold the balance the player had until
// the count-up starts.
TEST_F(CurrencyPanelViewTest, EveryWinShowsTheBalanceBeforeItsRewardUntilTheCountUp) {
    SaveManager::SaveValue("gold", 40.0f);
    Manager();
    WonScreen screen;
    screen.levelCoinList = {20, 25, 30};
    Load(screen);
    Panel()->gameObject()->SetActive(false);
    float before = 40.0f;
    for (int win = 1; win <= 3; ++win) {
        SaveManager::SaveValue("playedLevelCount", win);
        Panel()->UpdateCurrencyOnSuccess(1.0f);  // from the won panel's opening
        Panel()->gameObject()->SetActive(true);
        Frame();
        EXPECT_EQ(GoldText(), "$" + std::to_string(static_cast<int>(before))) << "win " << win;
        Run(0.9f);
        EXPECT_EQ(GoldText(), "$" + std::to_string(static_cast<int>(before))) << "win " << win;
        Run(0.7f);
        before = StoredGold();
        EXPECT_EQ(GoldText(), std::to_string(static_cast<int>(before))) << "win " << win;
        Panel()->gameObject()->SetActive(false);
    }
    EXPECT_EQ(before, 40.0f + 20 + 25 + 30);
}

// The won screen's gold, the top bar's gold and dollar, the manager and the store are five
// views of three balances: after rewards and a spend they must all tell the same story.
TEST_F(CurrencyPanelViewTest, AfterTwoRewardsAndASpendEveryDisplayAndTheStoreAgree) {
    SaveManager::SaveValue("gold", 40.0f);
    SaveManager::SaveValue("dollar", 10.0f);
    CurrencyManager* manager = Manager();
    Load({.levelCoinList = {20, 25}});
    engine::GameObject* bar = engine::GameObject::Create("Top Bar");
    bar->SetActive(false);
    auto* money = bar->AddComponent<MoneyPanelView>();
    money->softCurrencyText =
        engine::GameObject::Create("Dollar", bar->transform())->AddComponent<engine::Text>();
    money->softCurrencyPrefix = "$";
    auto* topGold =
        engine::GameObject::Create("Top Gold", bar->transform())->AddComponent<StoredBalanceText>();
    topGold->currency = gold;
    topGold->amountText = engine::GameObject::Create("Top Gold Amount", bar->transform())
                              ->AddComponent<engine::Text>();
    bar->SetActive(true);
    Frame();

    for (int win = 1; win <= 2; ++win) {
        SaveManager::SaveValue("playedLevelCount", win);
        Panel()->UpdateCurrencyOnSuccess(0.5f);
        EXPECT_EQ(GoldText(), win == 1 ? "$40" : "$60") << "the count-up has not started";
        Run(1.2f);
    }
    EXPECT_EQ(GoldText(), "85");
    manager->DecreaseAmount(gold.get(), 15.0f);

    EXPECT_EQ(StoredGold(), 70.0f);
    EXPECT_EQ(manager->GetAmount(gold.get()), 70.0f);
    EXPECT_EQ(GoldText(), "$70");
    EXPECT_EQ(topGold->amountText->text(), "70");
    EXPECT_EQ(money->softCurrencyText->text(), "$10") << "gold must not land in the dollar slot";
    EXPECT_EQ(SaveManager::LoadValue("dollar", -1.0f), 10.0f);
    bar->SetActive(false);
    bar->SetActive(true);  // the top bar reads the store again when it comes back
    EXPECT_EQ(topGold->amountText->text(), "70");
}

struct FractionCase {
    const char* name;
    float stored;
    const char* firstCount;
    const char* lastCount;
    // Gold in the store right after the payment, before the count-up has run.
    float paidTo;
};

void PrintTo(const FractionCase& c, std::ostream* out) {
    *out << c.name;
}

class FractionalGoldTest : public CurrencyPanelViewTest,
                           public ::testing::WithParamInterface<FractionCase> {};

TEST_P(FractionalGoldTest, CountsFromTheWholePartTowardZeroAndStoresWholeGold) {
    const FractionCase& c = GetParam();
    SaveManager::SaveValue("gold", c.stored);
    Manager();
    Load({.levelCoinList = {3}});  // a tenth of a coin a frame
    Panel()->UpdateCurrencyOnSuccess(0.0f);
    EXPECT_EQ(StoredGold(), c.paidTo);
    Frame();
    EXPECT_EQ(GoldText(), c.firstCount);
    // A little longer than the half second the count-up takes, so the final number is showing.
    Run(0.6f);
    EXPECT_EQ(GoldText(), c.lastCount);
}

// 12.7 is cut to 12 and -12.7 to -12, and the reward of 3 gives 15 and -9. 1e10 does not fit an
// int: the count starts at the largest int and stays there when the reward is added, instead of
// wrapping around.
INSTANTIATE_TEST_SUITE_P(
    Balances, FractionalGoldTest,
    ::testing::Values(FractionCase{"Positive", 12.7f, "12", "15", 15.0f},
                      FractionCase{"Negative", -12.7f, "-12", "-9", -9.0f},
                      FractionCase{"Saturated", 1e10f, "2147483647", "2147483647", 2147483647.0f}),
    [](const ::testing::TestParamInfo<FractionCase>& info) { return info.param.name; });

TEST_F(CurrencyPanelViewTest, TwoRewardsCountUpOneAfterTheOther) {
    SaveManager::SaveValue("gold", 480.0f);
    Manager();
    Load();
    Panel()->UpdateCurrencyOnSuccess(0.0f);
    Panel()->UpdateCurrencyOnSuccess(1.0f);  // pays on top of the first
    EXPECT_EQ(StoredGold(), 520.0f);
    // At 0.75 s the first count-up, from 0 to 0.5 s, is over, and the second waits until 1 s. At
    // 1.25 s the second is halfway from 500 to 520, so it shows 510, and by 1.75 s it has
    // finished.
    Run(0.75f);
    EXPECT_EQ(GoldText(), "500");  // the first is done, the second not yet started
    Run(0.5f);
    EXPECT_EQ(GoldText(), "510");
    Run(0.5f);
    EXPECT_EQ(GoldText(), "520");
}

TEST_F(CurrencyPanelViewTest, WithoutALevelListTheLevelPaysNothingAndSaysWhy) {
    SaveManager::SaveValue("gold", 80.0f);
    Manager();
    Load({.panel = {{"levelGoldContainer", nullptr}}});
    // Opened after loading, so the warning has to come from the payment itself.
    engine::ScopedLogCapture log;
    Panel()->UpdateCurrencyOnSuccess(0.0f);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "levelGoldContainer"));
    EXPECT_EQ(StoredGold(), 80.0f);
}

TEST_F(CurrencyPanelViewTest, WithoutAGoldCurrencyNothingIsPaid) {
    SaveManager::SaveValue("gold", 80.0f);
    Manager({dollar, gem});
    engine::ScopedLogCapture log;
    Load();
    Panel()->UpdateCurrencyOnSuccess(0.0f);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no gold currency"));
    EXPECT_EQ(StoredGold(), 80.0f);
    // Without a gold definition there is no save key to read, so the opening shows no balance,
    // although the store holds 80.
    EXPECT_EQ(GoldText(), "");
}

struct RewardCase {
    const char* name;
    std::vector<int> list;
    std::optional<int32_t> playedLevelCount;  // none: nothing stored
    // Also the whole stored balance afterwards, because no gold is saved before the payment.
    float paid;
};

void PrintTo(const RewardCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelRewardTest : public WonScreenTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(LevelRewardTest, TheCompletedLevelsCountPicksTheReward) {
    const RewardCase& c = GetParam();
    // Left out of the store for the case without a count, which exercises the default of the load.
    if (c.playedLevelCount) SaveManager::SaveValue("playedLevelCount", *c.playedLevelCount);
    Manager();
    Load({.levelCoinList = c.list, .infiniteCoinAmount = 100});
    Panel()->UpdateCurrencyOnSuccess(0.0f);
    EXPECT_EQ(StoredGold(), c.paid);
}

// The count starts at one: 1 pays the first entry, 20, and 3 the third, 40, while 4 is past the
// list and pays the infinite amount of 100. No count, zero and negative counts pay as the first
// level. INT32_MIN is included because subtracting one from it would overflow. With an empty list
// the infinite amount is paid even at zero.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelRewardTest,
    ::testing::Values(RewardCase{"First", {20, 30, 40}, 1, 20.0f},
                      RewardCase{"Third", {20, 30, 40}, 3, 40.0f},
                      RewardCase{"PastTheList", {20, 30, 40}, 4, 100.0f},
                      RewardCase{"FarPastTheList", {20, 30, 40}, INT32_MAX, 100.0f},
                      RewardCase{"NothingStored", {20, 30, 40}, std::nullopt, 20.0f},
                      RewardCase{"Zero", {20, 30, 40}, 0, 20.0f},
                      RewardCase{"Lowest", {20, 30, 40}, INT32_MIN, 20.0f},
                      RewardCase{"EmptyList", {}, 1, 100.0f},
                      RewardCase{"EmptyListAtZero", {}, 0, 100.0f}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return info.param.name; });

}  // namespace
}  // namespace economytest
