// The shop and the hint in the real game, headless: a look bought is paid for through the
// gold, worn by the board on screen and by the next game on the same save folder; a look or a
// hint the gold does not cover stays out of reach and costs nothing; the hint pulses the
// screw the idle hint would choose, pressed as a finger presses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/game/GameApp.h"
#include "app/game/tests/SceneLookup.h"
#include "app/game/tests/ShippedContentCopy.h"
#include "economy/CurrencySaveManager.h"
#include "economy/Shop.h"
#include "economy/ShopItemView.h"
#include "economy/ShopLook.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "flow/HintButton.h"
#include "puzzle/Autoplay.h"
#include "puzzle/BoardModel.h"
#include "puzzle/IdleHint.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"
#include "puzzle/TileWoodModelController.h"
#include "services/save/SaveManager.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/SdkSetup.h"

namespace vellmark {
namespace {

using CurrencySystem::Shop;
using CurrencySystem::ShopItemView;
using Vellmark::SaveManager::SaveManager;

constexpr const char* kGoldKey = "goldCurrencyAmount";

// The colours the board's renderers of one slot wear now: the board, every plank, every screw.
std::vector<glm::vec4> WornColours(GameApp& app, CurrencySystem::ShopSlot slot) {
    std::vector<glm::vec4> colours;
    const BoardModel* board = app.boardModel();
    if (!board) return colours;
    auto add = [&](const engine::MeshRenderer* r) {
        if (r) colours.push_back(r->EffectiveMaterial(0).color);
    };
    switch (slot) {
        case CurrencySystem::ShopSlot::BoardWood:
            if (engine::Transform* wood = board->transform()->Find("Board"))
                add(wood->gameObject()->GetComponentInChildren<engine::MeshRenderer>());
            break;
        case CurrencySystem::ShopSlot::PlankPalette:
            for (TileController* tile : board->Tiles())
                if (auto* wood =
                        tile->gameObject()->GetComponentInChildren<TileWoodModelController>())
                    for (const auto& r : wood->Renderers())
                        add(r.Get());
            break;
        case CurrencySystem::ShopSlot::ScrewMetal:
            for (ScrewController* screw : board->Screws())
                add(screw->gameObject()->GetComponentInChildren<engine::MeshRenderer>());
            break;
    }
    return colours;
}

bool AllAmong(const std::vector<glm::vec4>& worn, const std::vector<glm::vec4>& palette) {
    return !worn.empty() && std::all_of(worn.begin(), worn.end(), [&](const glm::vec4& c) {
        return std::find(palette.begin(), palette.end(), c) != palette.end();
    });
}

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override { content = std::make_unique<testing::ShippedContentCopy>("shop"); }
    void TearDown() override {
        app.reset();
        Vellmark::Sdk::PublisherSdk::I().Reset();
        content.reset();
    }

    // A game on the copy's save folder; `gold`, when given, is stored before it starts.
    void Start(float gold = -1.0f) {
        app.reset();
        SaveManager::UseStore(content->root() / "save.json");
        Vellmark::Sdk::ConfigureFromSaveDir(content->root());
        if (gold >= 0.0f) SaveManager::SaveValue(kGoldKey, gold);
        GameAppSetup setup;
        setup.content = content->root();
        std::string error;
        app = GameApp::Create(std::move(setup), &error);
        ASSERT_NE(app, nullptr) << error;
        Frames(Autoplay::kSettleFrames);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->Frame();
    }
    float StoredGold() { return SaveManager::LoadValue(kGoldKey, 0.0f); }
    engine::GameObject* Find(const std::string& name) { return testing::FindNamed(*app, name); }
    Shop& TheShop() { return *app->runtime().scenes().FindObjectOfType<Shop>(); }
    ShopItemView& Row(const std::string& lookId) {
        engine::GameObject* row = Find("Row " + lookId);
        EXPECT_NE(row, nullptr) << lookId;
        return *row->GetComponent<ShopItemView>();
    }
    void OpenShop() {
        Find("Shop Button")->GetComponent<engine::Button>()->Press();
        Frames(40);
    }
    // A tap where the button is drawn, through the same input a finger uses.
    void TapOn(const std::string& name) {
        glm::vec2 c = Find(name)->GetComponent<engine::RectTransform>()->ScreenRect().center();
        app->TapPixel({c.x, static_cast<float>(app->runtime().input().ScreenHeight()) - c.y});
    }

    engine::ScopedLogCapture quiet;
    std::unique_ptr<testing::ShippedContentCopy> content;
    std::unique_ptr<GameApp> app;
};

struct BuyCase {
    const char* lookId;
    const char* replaced;  // the free look of its slot, in use before
};

void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.lookId;
}

class ShopBuysEachSlot : public ShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuysEachSlot, PaysPaintsTheBoardAndStaysAfterARestart) {
    const BuyCase& c = GetParam();
    Start(200.0f);
    OpenShop();
    ShopItemView& row = Row(c.lookId);
    // Its colours and terms, kept: the look itself goes with the game that loaded it.
    const CurrencySystem::ShopSlot slot = row.look->slot;
    const int price = row.look->price;
    const std::vector<glm::vec4> colours = row.look->SwatchColours();
    const std::vector<glm::vec4> lookColours(colours.begin(),
                                             colours.begin() + row.look->materials.size());
    ASSERT_FALSE(AllAmong(WornColours(*app, slot), lookColours)) << "worn before it is bought";
    EXPECT_EQ(row.ButtonText(), "Buy " + std::to_string(price));

    row.button->Press();
    Frames(2);
    const float left = 200.0f - static_cast<float>(price);
    EXPECT_EQ(StoredGold(), left);
    EXPECT_EQ(testing::TextNamed(*app, "Top Gold Amount"), std::to_string(static_cast<int>(left)));
    EXPECT_EQ(row.ButtonText(), "In use");
    EXPECT_FALSE(row.button->interactable());
    EXPECT_EQ(Row(c.replaced).ButtonText(), "Use");
    EXPECT_TRUE(AllAmong(WornColours(*app, slot), lookColours)) << "the board on screen";

    Start();  // a new game on the same folder: a later board, built from the store
    EXPECT_EQ(StoredGold(), left);
    EXPECT_EQ(TheShop().StateOf(*Row(c.lookId).look), Shop::LookState::InUse);
    EXPECT_TRUE(AllAmong(WornColours(*app, slot), lookColours)) << "after the restart";

    // The free look undoes it, and the bought one stays owned.
    OpenShop();
    Row(c.replaced).button->Press();
    Frames(2);
    EXPECT_EQ(Row(c.lookId).ButtonText(), "Use");
    EXPECT_FALSE(AllAmong(WornColours(*app, slot), lookColours));
    EXPECT_EQ(StoredGold(), left);
}

INSTANTIATE_TEST_SUITE_P(Slots, ShopBuysEachSlot,
                         ::testing::Values(BuyCase{"BoardWalnut", "BoardPine"},
                                           BuyCase{"PlanksPastel", "PlanksClassic"},
                                           BuyCase{"ScrewsBrass", "ScrewsSteel"}),
                         [](const auto& info) { return std::string(info.param.lookId); });

// A store edited or left by another version: ids it does not sell are dropped with a
// warning, and a look in use that is not owned is not worn.
TEST_F(ShopTest, AStoreNamingLooksNotSoldOrNotOwnedFallsBackToTheFreeOnes) {
    SaveManager::UseStore(content->root() / "save.json");
    SaveManager::SaveValue(Shop::kOwnedKey, std::string("Gone,BoardWalnut"));
    SaveManager::SaveValue(Shop::kInUseKey, std::string("BoardAsh,Gone,ScrewsSteel"));
    Start();
    OpenShop();
    EXPECT_EQ(Row("BoardWalnut").ButtonText(), "Use");
    EXPECT_EQ(Row("BoardPine").ButtonText(), "In use");
    EXPECT_EQ(Row("BoardAsh").ButtonText(), "Buy " + std::to_string(Row("BoardAsh").look->price));
    EXPECT_EQ(Row("ScrewsSteel").ButtonText(), "In use");
    EXPECT_TRUE(quiet->Contains(engine::LogLevel::Warning, "the stored look 'Gone' is not sold"));
}

TEST_F(ShopTest, GoldShortOfThePriceLeavesTheBalanceAndTheButtonsDisabled) {
    Start(5.0f);
    OpenShop();
    ShopItemView& row = Row("BoardAsh");
    EXPECT_EQ(row.ButtonText(), "Buy " + std::to_string(row.look->price));
    EXPECT_FALSE(row.button->interactable());
    row.button->Press();  // as a click would: a disabled button takes none
    EXPECT_FALSE(TheShop().Buy(*row.look));
    Frames(2);
    EXPECT_EQ(StoredGold(), 5.0f);
    EXPECT_EQ(TheShop().StateOf(*row.look), Shop::LookState::ForSale);
    EXPECT_FALSE(SaveManager::HasKey(Shop::kOwnedKey));

    Find("Shop Close Button")->GetComponent<engine::Button>()->Press();
    Frames(40);
    auto* hint = Find("Hint Button")->GetComponent<engine::Button>();
    EXPECT_FALSE(hint->interactable());
    EXPECT_EQ(hint->GetComponent<engine::CanvasGroup>()->alpha, HintButton::kShortAlpha)
        << "it looks out of reach";
    EXPECT_EQ(testing::TextNamed(*app, "Hint Price"), "10");
    TapOn("Hint Button");
    Frames(3);
    EXPECT_EQ(StoredGold(), 5.0f);
    EXPECT_EQ(app->runtime().scenes().FindObjectOfType<IdleHint>()->Hinted(), nullptr);
}

TEST_F(ShopTest, TheHintSpendsItsPriceAndPulsesTheIdleHintsScrewAtOnce) {
    Start(25.0f);
    IdleHint* idle = app->runtime().scenes().FindObjectOfType<IdleHint>();
    ScrewController* choice = idle->Choice();
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(idle->Hinted(), nullptr) << "long before the idle time";
    const glm::vec3 rest = choice->model->localScale();

    TapOn("Hint Button");
    Frames(10);
    EXPECT_EQ(StoredGold(), 15.0f);
    EXPECT_EQ(testing::TextNamed(*app, "Top Gold Amount"), "15");
    EXPECT_EQ(idle->Hinted(), choice) << "the tap that asked must not stop it";
    EXPECT_EQ(Find("Hint Button")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_NE(choice->model->localScale(), rest) << "pulsing";

    // A second hint while it pulses costs again; with 5 left the button is out of reach.
    TapOn("Hint Button");
    Frames(2);
    EXPECT_EQ(StoredGold(), 5.0f);
    EXPECT_FALSE(Find("Hint Button")->GetComponent<engine::Button>()->interactable());
}

}  // namespace
}  // namespace vellmark
