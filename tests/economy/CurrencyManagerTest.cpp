/*
 * Exercises the currency manager against a real save store in a temporary folder. Tests seed the
 * store, create a manager over a list of definitions, change balances, then compare three views:
 * the manager's answer, the stored value and what listeners were told. Seeding comes before
 * creation because the manager takes its starting balances from the store. Further tests cover how
 * a type triple selects a definition, and how a type outside the enum surfaces, both to a direct
 * caller and through the engine log.
 */
#include <functional>

#include "core/CurrencyEvents.h"
#include "economy/ArgumentOutOfRangeError.h"
#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "tests/economy/CurrencyFixture.h"

namespace economytest {
namespace {

// What each currency-changed listener call saw, including the balance already in the store.
struct Change {
    CurrencySO* definition;
    float amount;
    // Read back during the callback, so it shows whether the save came before the announcement.
    float stored;
};

class CurrencyManagerTest : public CurrencyWorld {
protected:
    // The base fixture has already opened the store by the time this body runs.
    CurrencyManagerTest() {
        listener = engine::Delegate<CurrencySO*, float>::FromLambda(
            [this](CurrencySO* definition, float amount) {
                // The fallback is a value no test here produces, so a listener called before the
                // save would record -12345 instead of a plausible balance.
                float stored = SaveManager::LoadValue(definition->uniqueSaveKey, -12345.0f);
                changes.push_back({definition, amount, stored});
            },
            this);
        EventManager::OnCurrencyChanged.AddListener(listener);
    }
    // The event outlives each test while the lambda holds this fixture's address, so the listener
    // must come off before the members it writes to are destroyed.
    ~CurrencyManagerTest() override { EventManager::OnCurrencyChanged.RemoveListener(listener); }

    engine::Delegate<CurrencySO*, float> listener;
    std::vector<Change> changes;
};

TEST_F(CurrencyManagerTest, AFreshStoreGivesInitialAmountsAndStoresNothingUntilAChange) {
    CurrencyManager* manager = Manager();
    EXPECT_EQ(manager->GetAmount(gold.get()), 0.0f);
    EXPECT_EQ(manager->GetAmount(gem.get()), 5.0f);
    // Gem reads 5 from its definition, yet that starting amount must not be written as if it were
    // a saved balance.
    for (const char* key : {"gold", "dollar", "gem"})
        EXPECT_FALSE(SaveManager::HasKey(key)) << key;

    manager->IncreaseAmount(dollar.get(), 1.5f);
    EXPECT_TRUE(SaveManager::HasKey("dollar"));
    EXPECT_FALSE(SaveManager::HasKey("gold"));
    EXPECT_FALSE(SaveManager::HasKey("gem"));
}

TEST_F(CurrencyManagerTest, BalancesSurviveAReopenedStore) {
    CurrencyManager* first = Manager();
    first->IncreaseAmount(gold.get(), 25.5f);
    first->DecreaseAmount(gem.get(), 8.0f);  // from its initial 5
    // With the first manager gone and the store reopened from its file, the second one can get
    // 25.5 and 5 - 8 = -3 only from what was saved.
    engine::DestroyImmediate(first->gameObject());

    SaveManager::UseStore(file);  // as the next run of the game opens it
    CurrencyManager* second = Manager();
    EXPECT_EQ(second->GetAmount(gold.get()), 25.5f);
    EXPECT_EQ(second->GetAmount(gem.get()), -3.0f);
    EXPECT_EQ(second->GetAmount(dollar.get()), 0.0f);
}

TEST_F(CurrencyManagerTest, ADecreaseBelowZeroIsSavedBeforeListenersHearIt) {
    SaveManager::SaveValue("gold", 30.0f);
    CurrencyManager* manager = Manager();
    // 30 - 50 gives -20: a balance is neither clamped at zero nor is the decrease refused.
    manager->DecreaseAmount(gold.get(), 50.0f);

    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].definition, gold.get());
    EXPECT_EQ(changes[0].amount, -20.0f);
    EXPECT_EQ(changes[0].stored, -20.0f);
    EXPECT_EQ(manager->GetAmount(gold.get()), -20.0f);
}

TEST_F(CurrencyManagerTest, EveryIncreaseIsAnnouncedWithTheRunningBalance) {
    CurrencyManager* manager = Manager();
    // Starting from the initial 5, the announced amounts are 5 + 2 = 7 and 7 + 3 = 10: the new
    // balance, not the step.
    manager->IncreaseAmount(gem.get(), 2.0f);
    manager->IncreaseAmount(gem.get(), 3.0f);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].amount, 7.0f);
    EXPECT_EQ(changes[1].amount, 10.0f);
    EXPECT_EQ(changes[1].stored, 10.0f);
}

TEST_F(CurrencyManagerTest, HasAmountIncludesTheWholeBalance) {
    SaveManager::SaveValue("dollar", 40.0f);
    CurrencyManager* manager = Manager();
    // The comparison is inclusive, so exactly 40 out of 40 is enough. A negative request is met by
    // this positive balance.
    EXPECT_TRUE(manager->HasAmount(dollar.get(), 40.0f));
    EXPECT_FALSE(manager->HasAmount(dollar.get(), 40.5f));
    EXPECT_TRUE(manager->HasAmount(dollar.get(), -1.0f));
}

// A different asset with the gold triple reaches the gold balance, and listeners get the
// asset the caller passed.
TEST_F(CurrencyManagerTest, ADefinitionSelectsItsBalanceByTriple) {
    // The different key and the initial amount of 99 make it visible if the twin's own data were
    // used instead of gold's.
    auto twin = Definition(CurrencyType::Soft, SoftCurrencyType::Gold, HardCurrencyType::Null,
                           "goldTwin", 99.0f);
    CurrencyManager* manager = Manager();
    manager->IncreaseAmount(twin.get(), 4.0f);
    EXPECT_EQ(manager->GetAmount(gold.get()), 4.0f);
    EXPECT_FLOAT_EQ(SaveManager::LoadValue("gold", 0.0f), 4.0f);
    EXPECT_FALSE(SaveManager::HasKey("goldTwin"));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].definition, twin.get());
}

TEST_F(CurrencyManagerTest, OfTwoRegisteredDefinitionsWithOneTripleOnlyTheFirstIsReached) {
    auto twin = Definition(CurrencyType::Soft, SoftCurrencyType::Gold, HardCurrencyType::Null,
                           "goldTwin", 99.0f);
    // Both entries match the same triple, so list order decides: swapping them would send the
    // balance to the key goldTwin.
    CurrencyManager* manager = Manager({gold, twin});
    manager->IncreaseAmount(twin.get(), 1.0f);
    EXPECT_EQ(manager->GetAmount(twin.get()), 1.0f);
    EXPECT_EQ(
        manager->GetAmount(CurrencyType::Soft, SoftCurrencyType::Gold, HardCurrencyType::Null),
        1.0f);
    EXPECT_EQ(
        manager->GetCurrencySO(CurrencyType::Soft, SoftCurrencyType::Gold, HardCurrencyType::Null),
        gold.get());
    EXPECT_FALSE(SaveManager::HasKey("goldTwin"));
}

TEST_F(CurrencyManagerTest, ACurrencyThatIsNotRegisteredReadsZeroAndItsChangesAreDropped) {
    // Capture starts before the manager is created, so the warning about the null entry counts
    // toward the total of 3 below.
    engine::ScopedLogCapture log;
    CurrencyManager* manager = Manager({gold, nullptr});
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "empty entry"));

    manager->IncreaseAmount(gem.get(), 3.0f);
    manager->IncreaseAmount(nullptr, 3.0f);
    EXPECT_EQ(manager->GetAmount(gem.get()), 0.0f);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(SaveManager::HasKey("gem"));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 3u);
}

// One lookup by triple with its expected results. The amount and the definition are both checked
// because GetAmount and GetCurrencySO must agree on the match.
struct LookupCase {
    const char* name;
    CurrencyType type;
    SoftCurrencyType soft;
    HardCurrencyType hard;
    float amount;            // what GetAmount gives
    const char* definition;  // the key of what GetCurrencySO gives, "" for none
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.name;
}

class CurrencyLookupTest : public CurrencyWorld,
                           public ::testing::WithParamInterface<LookupCase> {};

TEST_P(CurrencyLookupTest, FindsByTheHalfOfTheTripleThatTheTypeNames) {
    // Three different balances, so a wrong match shows which currency was picked, and 0 can only
    // mean that none was found.
    SaveManager::SaveValue("gold", 11.0f);
    SaveManager::SaveValue("dollar", 22.0f);
    SaveManager::SaveValue("gem", 33.0f);
    CurrencyManager* manager = Manager();
    const LookupCase& c = GetParam();

    EXPECT_EQ(manager->GetAmount(c.type, c.soft, c.hard), c.amount);
    CurrencySO* found = manager->GetCurrencySO(c.type, c.soft, c.hard);
    // A null result is mapped to the empty string, which lets the cases without a match share this
    // comparison.
    EXPECT_EQ(found ? found->uniqueSaveKey : "", c.definition);
}

using CT = CurrencyType;
using ST = SoftCurrencyType;
using HT = HardCurrencyType;

// The type picks which half counts: Soft with Gold and Gem finds gold at 11, while Hard with the
// same pair finds gem at 33. If the chosen half is Null, or the type itself is, nothing matches
// and no error is raised. The names become test name suffixes, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Triples, CurrencyLookupTest,
    ::testing::Values(
        LookupCase{"Gold", CT::Soft, ST::Gold, HT::Null, 11.0f, "gold"},
        LookupCase{"GoldIgnoresTheHardHalf", CT::Soft, ST::Gold, HT::Gem, 11.0f, "gold"},
        LookupCase{"Dollar", CT::Soft, ST::Dollar, HT::Null, 22.0f, "dollar"},
        LookupCase{"Gem", CT::Hard, ST::Null, HT::Gem, 33.0f, "gem"},
        LookupCase{"GemIgnoresTheSoftHalf", CT::Hard, ST::Gold, HT::Gem, 33.0f, "gem"},
        LookupCase{"SoftWithoutASoftType", CT::Soft, ST::Null, HT::Gem, 0.0f, ""},
        LookupCase{"HardWithoutAHardType", CT::Hard, ST::Gold, HT::Null, 0.0f, ""},
        LookupCase{"NullType", CT::Null, ST::Gold, HT::Gem, 0.0f, ""}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

class CurrencyTypeErrorTest : public CurrencyWorld, public ::testing::WithParamInterface<int32_t> {
protected:
    // Runs `lookup` and gives the error it raised.
    static ArgumentOutOfRangeError Raised(const std::function<void()>& lookup) {
        // Another exception type is not caught here and fails the test through GoogleTest.
        try {
            lookup();
        } catch (const ArgumentOutOfRangeError& e) {
            return e;
        }
        ADD_FAILURE() << "no ArgumentOutOfRangeError";
        // Reached only when nothing was thrown. The failure is already recorded; this placeholder
        // just gives the caller an object to inspect.
        return ArgumentOutOfRangeError("", 0);
    }
};

TEST_P(CurrencyTypeErrorTest, ATypeOutsideTheEnumIsAnArgumentOutOfRangeErrorWithTheValue) {
    CurrencyManager* manager = Manager({});  // raised before any search
    auto type = static_cast<CurrencyType>(GetParam());
    // Both lookups run while the list is built, before the first pass of the loop, and each must
    // raise the same error.
    for (const ArgumentOutOfRangeError& e :
         {Raised([&] { manager->GetAmount(type, ST::Gold, HT::Gem); }),
          Raised([&] { manager->GetCurrencySO(type, ST::Gold, HT::Gem); })}) {
        EXPECT_EQ(e.ParamName(), "currencyType");
        EXPECT_EQ(e.ActualValue(), GetParam());
        EXPECT_NE(std::string(e.what()).find("'currencyType'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(std::to_string(GetParam())), std::string::npos)
            << e.what();
    }
}

// These must stay outside CurrencyType; an enumerator added with the value 3 would make that case
// fail.
INSTANTIATE_TEST_SUITE_P(Values, CurrencyTypeErrorTest, ::testing::Values(3, -1, 1000));

// A scene object that asks for a balance of a type the enum does not have.
class BadLookup : public engine::Behaviour {
public:
    void Update() override {
        CurrencyManager::I().GetAmount(static_cast<CurrencyType>(7), ST::Gold, HT::Null);
    }
};

// Here nothing in the test catches the error: it is thrown from Update during a step, and the step
// must still return with the message logged.
TEST_F(CurrencyManagerTest, TheErrorReachesTheEngineLogWithTheValue) {
    Manager();
    engine::GameObject::Create("Asker")->AddComponent<BadLookup>();
    // Opened after the scene is set up, so only messages from the single step count, and one
    // Update gives exactly one error.
    engine::ScopedLogCapture log;
    runtime.Step(1.0f / 60.0f);
    ASSERT_EQ(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "(Parameter 'currencyType')"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Actual value was 7."));
}

}  // namespace
}  // namespace economytest
