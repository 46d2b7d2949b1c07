// The economy's panels, coin handler and level reward as the game's content names them: the
// shipped reward list, and a scene file whose every authored field reads and saves back.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/game/GameContentTypes.h"
#include "economy/CurrencyAnimationHandler.h"
#include "economy/LevelCoinContainer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/CallbackList.h"
#include "engine/content/SceneFiles.h"
#include "engine/content/Snapshot.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Scene.h"
#include "tests/economy/CurrencyFixture.h"

namespace economytest {
namespace {

using Json = nlohmann::ordered_json;

// Every field set away from its default, so that a field the registration misses is
// left out of the saved copy.
const Json kMoneyPanel = {{"type", "MoneyPanelView"},
                          {"softCurrencyImage", {{"ref", "icon"}}},
                          {"softCurrencyText", {{"ref", "text"}}},
                          {"softCurrencyPrefix", "$"},
                          {"hardCurrencyImage", {{"ref", "icon"}}},
                          {"hardCurrencyText", {{"ref", "text"}}},
                          {"hardCurrencyPrefix", "G"}};

// The levelGoldContainer path is looked up under the database's own content folder, so a test that
// loads this panel first has to put config/LevelCoinContainer.json there.
const Json kGoldPanel = {{"type", "CurrencyPanelView"},
                         {"softCurrencyImage", {{"ref", "icon"}}},
                         {"softCurrencyText", {{"ref", "text"}}},
                         {"softCurrencyPrefix", "+"},
                         {"hardCurrencyImage", {{"ref", "icon"}}},
                         {"hardCurrencyText", {{"ref", "text"}}},
                         {"hardCurrencyPrefix", "-"},
                         {"levelGoldContainer", {{"asset", "config/LevelCoinContainer.json"}}}};

const Json kHandler = {{"type", "CurrencyAnimationHandler"},
                       {"currencyPanelView", {{"ref", "won"}}},
                       {"levelEndClaimedIconCount", 8},
                       {"animStartPoint", {{"ref", "icon"}, {"component", "Transform"}}},
                       {"refCurrencyIconOnScene", {{"ref", "icon"}, {"component", "Transform"}}},
                       {"targetCurrencyIconOnScene", {{"ref", "text"}, {"component", "Transform"}}},
                       {"explodeAnimForceAmount", 120.0},
                       {"explodeAnimDuration", 0.75},
                       {"moveToTargetAnimDuration", 1.25},
                       {"explosionEase", "OutBack"},
                       {"moveToTargetEase", "InSine"},
                       {"goldPosOffset", {1.0, 2.0, 3.0}}};

// Stands in for the won panel: runs the callbacks its content wires when it is enabled.
class OnEnableCallbacks : public engine::Behaviour {
public:
    // Fires when the object becomes active, so an object saved inactive keeps its callbacks
    // waiting until something calls SetActive(true).
    void OnEnable() override { onEnableEvent.Invoke(); }
    engine::content::CallbackList<> onEnableEvent;
};

// The quoted names are what the scene file uses: kClaim's "type" and its "onEnableEvent" key have
// to match them for the callback to be read.
ENGINE_COMPONENT(OnEnableCallbacks, "OnEnableCallbacks") {
    type.Field("onEnableEvent", &OnEnableCallbacks::onEnableEvent);
}

// The claim with a constant delay, as the won panel's content makes it.
const Json kClaim = {{"type", "OnEnableCallbacks"},
                     {"onEnableEvent",
                      {{{"target", {{"ref", "coins"}, {"component", "CurrencyAnimationHandler"}}},
                        {"method", "ClaimCurrencyGroupAnimationDelayed"},
                        {"argument", 0.5}}}}};

// The id, which references use, and the name, which the test compares with root->name(), are the
// same string, so one word finds the object both ways.
Json Object(const char* id, Json components) {
    return {{"id", id}, {"name", id}, {"components", std::move(components)}};
}

// The saved component of that type, or null.
Json SavedComponent(const Json& saved, const Json& type) {
    // Looks at top-level objects only and returns the first match, which is enough while the scene
    // is flat and holds one component of each type asked for.
    for (const Json& object : saved.at("objects")) {
        if (!object.contains("components")) continue;
        for (const Json& component : object.at("components")) {
            if (component.at("type") == type) return component;
        }
    }
    // A null Json is not an object, so the caller tells a missing component from a found one with
    // is_object().
    return nullptr;
}

class EconomySceneContentTest : public CurrencyWorld {
protected:
    // The types are registered before a test body runs, and so before the first load. The database
    // member is built earlier still, but it loads nothing until a test asks.
    EconomySceneContentTest() { RegisterGameContentTypes(); }

    engine::content::AssetDatabase shipped{ECONOMY_CONTENT_DIR};
};

TEST_F(EconomySceneContentTest, TheShippedRewardsRiseAndEndInAHundredAMoreLevel) {
    std::vector<engine::content::Error> errors;
    auto coins =
        shipped.Load<CurrencySystem::LevelCoinContainer>("config/LevelCoinContainer.json", errors);
    for (const auto& e : errors)
        ADD_FAILURE() << e.ToString();
    ASSERT_TRUE(coins);
    // Two entries are the least for which the order check means anything, and a non-empty list is
    // needed before front() and back() may be called.
    ASSERT_GE(coins->levelCoinList.size(), 2u);
    EXPECT_EQ(coins->levelCoinList.front(), 20);
    // Equal neighbours pass too: 20, 20, 30 counts as sorted, while 20, 30, 25 fails.
    EXPECT_TRUE(std::is_sorted(coins->levelCoinList.begin(), coins->levelCoinList.end()));
    EXPECT_EQ(coins->infiniteCoinAmount, 100);
    // Because the list is sorted, bounding its last entry at 100 bounds the whole list.
    EXPECT_LE(coins->levelCoinList.back(), coins->infiniteCoinAmount);
}

TEST_F(EconomySceneContentTest, ASceneFileSetsEveryFieldAndWiresTheClaimByName) {
    const std::filesystem::path content = dir / "content";
    std::filesystem::create_directories(content / "config");
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::copy_file(
        std::filesystem::path(ECONOMY_CONTENT_DIR) / "config/LevelCoinContainer.json",
        content / "config/LevelCoinContainer.json");
    Json claim = Object("claim", {kClaim});
    // Inactive at load, so the claim does not run until the test has looked at the saved copy and
    // the untouched balance.
    claim["active"] = false;
    const Json scene = {{"kind", "scene"},
                        {"objects",
                         {Object("icon", {{{"type", "Image"}}}),
                          Object("text", {{{"type", "Text"}}}), Object("money", {kMoneyPanel}),
                          Object("won", {kGoldPanel}), Object("coins", {kHandler}), claim}}};
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(content / "scenes/Economy.json") << scene.dump(2);

    // Stored before the manager is made. The later checks build on it: 480 plus the first reward
    // of 20 gives 500.
    SaveManager::SaveValue("gold", 480.0f);
    Manager();
    engine::content::AssetDatabase assets(content);
    std::vector<engine::content::Error> errors;
    const bool loaded = engine::content::LoadSceneFile(assets, "scenes/Economy.json", errors);
    for (const auto& e : errors)
        ADD_FAILURE() << e.ToString();
    ASSERT_TRUE(loaded);

    // The file's objects, without the manager the fixture made in code.
    std::vector<engine::GameObject*> loadedRoots;
    for (const auto& root : runtime.scenes().GetActiveScene().roots()) {
        if (root->name() != "Currencies") loadedRoots.push_back(root.get());
    }
    const Json saved =
        engine::content::SaveDocument(loadedRoots, engine::content::TemplateKind::Scene, errors);
    for (const auto& e : errors)
        ADD_FAILURE() << e.ToString();
    for (const Json* written : {&kMoneyPanel, &kGoldPanel, &kHandler}) {
        const Json copy = SavedComponent(saved, written->at("type"));
        ASSERT_TRUE(copy.is_object()) << written->at("type");
        for (const auto& [field, value] : written->items()) {
            ASSERT_TRUE(copy.contains(field)) << written->at("type") << "." << field;
            // A field written as an object, such as {"ref": "icon"}, only has to be present in the
            // copy. Plain values and arrays, such as the prefix "$" or goldPosOffset, must also be
            // equal.
            if (!value.is_object()) {
                EXPECT_EQ(copy.at(field), value) << field;
            }
        }
    }

    // Still 480, so neither loading nor saving the scene ran the claim.
    EXPECT_EQ(SaveManager::LoadValue("gold", 0.0f), 480.0f);
    for (const auto& root : runtime.scenes().GetActiveScene().roots()) {
        // Activation runs OnEnable, which calls the handler's method by its name with the argument
        // 0.5.
        if (root->name() == "claim") root->SetActive(true);
    }
    auto* handler = runtime.scenes().FindObjectOfType<CurrencySystem::CurrencyAnimationHandler>();
    // No frame has been stepped since the claim, so the delayed animation is still waiting.
    EXPECT_TRUE(handler->IsInvoking("ClaimCurrencyGroupAnimation"));
    // The balance is already raised while the animation waits, so the stored gold does not depend
    // on the coins' flight.
    EXPECT_EQ(SaveManager::LoadValue("gold", 0.0f), 500.0f) << "the first shipped reward";
}

}  // namespace
}  // namespace economytest
