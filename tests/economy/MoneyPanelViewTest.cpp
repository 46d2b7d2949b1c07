// The dollar and gem panel: its first frame, the changes it follows while enabled, and the
// amount text both currency panels write.
#include <cmath>
#include <limits>

#include "core/CurrencyEvents.h"
#include "economy/AmountText.h"
#include "economy/MoneyPanelView.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/economy/CurrencyFixture.h"
#include "tests/economy/WonScreenFixture.h"

namespace economytest {
namespace {

// The text is the amount alone; the test puts the prefix "x" in front of both sides.
struct AmountCase {
    float amount;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in AmountCase's namespace.
// Without it a failing case would print as raw bytes.
void PrintTo(const AmountCase& c, std::ostream* out) {
    *out << c.amount << " as \"" << c.text << "\"";
}

class AmountTextTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountTextTest, IsThePrefixAndTheShortestTextThatReadsBackAsTheSameFloat) {
    EXPECT_EQ(AmountText("x", GetParam().amount), std::string("x") + GetParam().text);
}

// 16777217 is 2^24 + 1, which a float cannot hold: the literal itself rounds to 16777216, and that
// is the text expected. Negative zero keeps its sign, and 1e10 takes the exponent form because it
// is shorter than eleven digits.
INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountTextTest,
    ::testing::Values(AmountCase{250.0f, "250"}, AmountCase{12.5f, "12.5"},
                      AmountCase{12.7f, "12.7"}, AmountCase{0.1f, "0.1"}, AmountCase{0.0f, "0"},
                      AmountCase{-0.0f, "-0"}, AmountCase{-42.25f, "-42.25"},
                      AmountCase{1e10f, "1e+10"}, AmountCase{16777217.0f, "16777216"},
                      AmountCase{std::numeric_limits<float>::infinity(), "inf"}));

// A plain TEST beside the parameterised ones: those run under the name Amounts/AmountTextTest, so
// the two suites do not clash.
TEST(AmountTextTest, AnEmptyPrefixLeavesTheAmountAlone) {
    EXPECT_EQ(AmountText("", 3.0f), "3");
}

// A scene object that announces a currency of a type the enum does not have.
class OddAnnouncer : public engine::Behaviour {
public:
    // The component owns the definition, so the raw pointer handed to listeners stays valid for as
    // long as it can announce.
    std::shared_ptr<CurrencySO> odd = Definition(
        static_cast<CurrencyType>(7), SoftCurrencyType::Null, HardCurrencyType::Gem, "odd");
    // Announces once per frame, so a test that steps one frame gets exactly one event.
    void Update() override { EventManager::OnCurrencyChanged.Invoke(odd.get(), 1.0f); }
};

class MoneyPanelViewTest : public CurrencyWorld {
protected:
    // A panel with its own texts and icons, filled in while inactive as content does it.
    MoneyPanelView* Panel() {
        engine::GameObject* root = engine::GameObject::Create("MoneyPanel");
        root->SetActive(false);
        auto* panel = root->AddComponent<MoneyPanelView>();
        panel->softCurrencyImage = Child<engine::Image>(root, "DollarIcon");
        // The label is also kept in the fixture, so a test can still read it after clearing the
        // panel's own field.
        panel->softCurrencyText = soft = Child<engine::Text>(root, "DollarText");
        panel->softCurrencyPrefix = "$";
        panel->hardCurrencyImage = Child<engine::Image>(root, "GemIcon");
        panel->hardCurrencyText = hard = Child<engine::Text>(root, "GemText");
        panel->hardCurrencyPrefix = "+";
        // Activated last, so the panel is first enabled with its fields and prefixes already set.
        root->SetActive(true);
        return panel;
    }
    template <class T>
    static T* Child(engine::GameObject* parent, const char* name) {
        return engine::GameObject::Create(name, parent->transform())->AddComponent<T>();
    }

    engine::Text* soft = nullptr;
    engine::Text* hard = nullptr;
};

TEST_F(MoneyPanelViewTest, TheFirstFrameShowsTheDollarAndGemBalancesAndIcons) {
    SaveManager::SaveValue("dollar", 10.0f);
    // Gold is a soft currency as well; its 99 would show up here if the soft slot followed the
    // wrong one.
    SaveManager::SaveValue("gold", 99.0f);
    dollar->icon = ShippedIcon("Dollar");
    gem->icon = ShippedIcon("Gem");
    // With equal icons, the sprite checks below would pass even if the two slots were swapped.
    ASSERT_NE(dollar->icon, gem->icon);
    Manager();
    MoneyPanelView* panel = Panel();
    // Enabling the panel writes nothing yet; the balances appear with the first frame.
    EXPECT_EQ(soft->text(), "");
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(soft->text(), "$10");
    EXPECT_EQ(hard->text(), "+5");  // the gem's initial amount
    EXPECT_EQ(panel->softCurrencyImage->sprite, dollar->icon);
    EXPECT_EQ(panel->hardCurrencyImage->sprite, gem->icon);
}

TEST_F(MoneyPanelViewTest, FollowsTheManagersChangesOnlyWhileEnabled) {
    SaveManager::SaveValue("dollar", 10.0f);
    CurrencyManager* manager = Manager();
    MoneyPanelView* panel = Panel();
    runtime.Step(1.0f / 60.0f);

    manager->IncreaseAmount(dollar.get(), 2.5f);
    manager->DecreaseAmount(gem.get(), 1.0f);
    // No frame is stepped between the change and this check, so the text is written during the
    // call itself: 10 + 2.5 is 12.5, and 5 - 1 is 4.
    EXPECT_EQ(soft->text(), "$12.5");
    EXPECT_EQ(hard->text(), "+4");

    panel->Hide();  // no transition: the panel's object goes inactive
    manager->IncreaseAmount(dollar.get(), 1.0f);
    panel->Show();
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(soft->text(), "$12.5") << "a change while hidden is not shown";

    manager->IncreaseAmount(dollar.get(), 1.0f);
    // The hidden change did count: 12.5 + 1 + 1 is 14.5. The panel shows the balance, not a sum of
    // the changes it saw.
    EXPECT_EQ(soft->text(), "$14.5");
    // The soft slot is the dollar's: a gold change lands in the gold displays only.
    manager->IncreaseAmount(gold.get(), 3.0f);
    EXPECT_EQ(soft->text(), "$14.5");
    EXPECT_EQ(hard->text(), "+4");

    // The event is static and outlives the panel, so a listener left behind would be called on a
    // destroyed object.
    engine::DestroyImmediate(panel->gameObject());
    EXPECT_FALSE(EventManager::OnCurrencyChanged.HasListeners());
}

TEST_F(MoneyPanelViewTest, ANullTypedCurrencyChangesNothing) {
    Manager();
    MoneyPanelView* panel = Panel();
    runtime.Step(1.0f / 60.0f);
    // Only the main type is Null. The soft and hard types name the panel's own currencies, so a
    // panel that went by those alone would show 77.
    auto none = Definition(CurrencyType::Null, SoftCurrencyType::Dollar, HardCurrencyType::Gem, "");
    panel->OnCurrencyChanged(none.get(), 77.0f);
    EXPECT_EQ(soft->text(), "$0");
    EXPECT_EQ(hard->text(), "+5");
}

TEST_F(MoneyPanelViewTest, ACurrencyTypeOutsideTheEnumIsLoggedWithItsValue) {
    Manager();
    Panel();
    engine::GameObject::Create("Announcer")->AddComponent<OddAnnouncer>();
    // Capturing starts after the setup, so the count below covers the single stepped frame.
    engine::ScopedLogCapture log;
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "(Parameter 'currencyType')"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Actual value was 7."));
    // The odd definition carries the hard type Gem, yet its amount of 1 does not reach the gem
    // label.
    EXPECT_EQ(hard->text(), "+5");
}

TEST_F(MoneyPanelViewTest, EmptyFieldsAreNamedInWarningsAndSkipped) {
    CurrencyManager* manager = Manager({gold, gem});  // no dollar: nothing for the soft icon
    MoneyPanelView* panel = Panel();
    // Cleared after the panel is enabled but before its first frame, which is when the warnings
    // are expected.
    panel->hardCurrencyText = nullptr;
    engine::ScopedLogCapture log;
    runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "hardCurrencyText is not set"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "softCurrencyImage"));
    // A missing currency costs only the icon: the amount is still written, as 0.
    EXPECT_EQ(soft->text(), "$0");
    manager->IncreaseAmount(gem.get(), 1.0f);
    EXPECT_EQ(hard->text(), "");
}

}  // namespace
}  // namespace economytest
