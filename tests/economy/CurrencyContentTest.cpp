/*
 * Checks the currency assets on disk rather than ones built in code. The fixture registers the
 * game's content types before a test body runs, then loads through one database rooted at the
 * economy content folder. One test validates the whole tree; the other loads three named assets
 * and compares their type triples and save keys.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/game/GameContentTypes.h"
#include "economy/CurrencySO.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Validate.h"

namespace {

using namespace CurrencySystem;

class CurrencyContentTest : public ::testing::Test {
protected:
    // The game's own registration: the currencies are content of the game like any other.
    CurrencyContentTest() { RegisterGameContentTypes(); }
    std::shared_ptr<CurrencySO> Load(const std::string& path) {
        std::vector<engine::content::Error> errors;
        auto asset = assets.Load<CurrencySO>(path, errors);
        // These failures do not stop the test, so a caller must check the returned pointer before
        // using it.
        for (const auto& e : errors)
            ADD_FAILURE() << e.ToString();
        return asset;
    }
    engine::content::AssetDatabase assets{ECONOMY_CONTENT_DIR};
};

TEST_F(CurrencyContentTest, TheFolderPassesTheContentCheck) {
    for (const auto& e : engine::content::ValidateContentTree(ECONOMY_CONTENT_DIR))
        ADD_FAILURE() << e.ToString();
}

TEST_F(CurrencyContentTest, TheThreeCurrenciesHaveTheirTriplesAndDistinctSaveKeys) {
    auto gold = Load("currencies/Gold.json");
    auto dollar = Load("currencies/Dollar.json");
    auto gem = Load("currencies/Gem.json");
    ASSERT_TRUE(gold && dollar && gem);

    EXPECT_EQ(gold->currencyType, CurrencyType::Soft);
    EXPECT_EQ(gold->softCurrencyType, SoftCurrencyType::Gold);
    EXPECT_EQ(gold->hardCurrencyType, HardCurrencyType::Null);
    EXPECT_EQ(dollar->currencyType, CurrencyType::Soft);
    EXPECT_EQ(dollar->softCurrencyType, SoftCurrencyType::Dollar);
    EXPECT_EQ(gem->currencyType, CurrencyType::Hard);
    EXPECT_EQ(gem->hardCurrencyType, HardCurrencyType::Gem);
    EXPECT_EQ(gem->softCurrencyType, SoftCurrencyType::Null);

    // The set drops duplicates, so two assets sharing a key would leave a size of 2. Each key
    // names a stored balance and must be unique and non-empty.
    std::set<std::string> keys{gold->uniqueSaveKey, dollar->uniqueSaveKey, gem->uniqueSaveKey};
    EXPECT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys.count(""), 0u);
}

}  // namespace
