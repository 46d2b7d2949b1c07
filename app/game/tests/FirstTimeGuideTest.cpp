// The first-time guidance of the shipped game: level 1's hand points at its screws in an order
// that wins, moving on with each tap, drawn just below each head it points at and never over it;
// the caption "Tap a screw to spin it out" covers no screw and no plank of any shipped level at any
// layout-test size (on-screen rectangles, as the layout tests compare them); and presses on the
// boot and loading screens close neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/game/GameApp.h"
#include "app/game/tests/LayoutSizes.h"
#include "app/game/tests/SceneLookup.h"
#include "app/game/tests/ScreenRect.h"
#include "app/game/tests/ShippedContentCopy.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "puzzle/Autoplay.h"
#include "puzzle/Onboarding.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"
#include "services/save/SaveManager.h"
#include "ui/ScreenPin.h"

namespace vellmark {
namespace {

using Vellmark::SaveManager::SaveManager;

using Box = testing::ScreenRect;

// A mesh's bounds in the world, through the main camera, in screen pixels.
Box ScreenBox(const engine::MeshRenderer& m) {
    const engine::Camera* camera = engine::Camera::main();
    engine::render::Bounds local = m.mesh().Build().ComputeBounds();
    Box b;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                         i & 4 ? local.max.z : local.min.z);
        b.Add(glm::vec2(camera->WorldToScreenPoint(m.transform()->TransformPoint(corner))));
    }
    return b;
}

// The shipped level list's templates, in order.
std::vector<std::string> ShippedLevels(const std::filesystem::path& content) {
    auto read = [&](const std::string& path) {
        return nlohmann::json::parse(std::ifstream(content / path));
    };
    std::vector<std::string> levels;
    const nlohmann::json list = read("levels/levels.json");
    for (const auto& entry : list["LevelSOList"])
        levels.push_back(read(entry["asset"])["levelTemplate"]["asset"]);
    return levels;
}

class FirstTimeGuide : public ::testing::Test {
protected:
    void SetUp() override {
        content = std::make_unique<testing::ShippedContentCopy>("guide");
        SaveManager::UseStore(content->root() / "save.json");  // a first start
    }
    void TearDown() override {
        app.reset();
        SaveManager::UseScratchStore();
        content.reset();
    }
    GameAppSetup MakeSetup(glm::ivec2 size = {540, 960}) const {
        GameAppSetup setup;
        setup.content = content->root();
        setup.width = size.x;
        setup.height = size.y;
        return setup;
    }
    void Start(glm::ivec2 size = {540, 960}) {
        std::string error;
        app = GameApp::Create(MakeSetup(size), &error);
        ASSERT_TRUE(app) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->Frame();
    }
    engine::GameObject* Caption() {
        engine::GameObject* found = nullptr;
        app->runtime().scenes().GetActiveScene().ForEachObject([&](engine::GameObject& o) {
            auto* text = o.GetComponent<engine::Text>();
            if (text && text->text() == "Tap a screw to spin it out") found = &o;
        });
        return found;
    }
    // The caption's box: the panel behind the words, on screen.
    Box CaptionBox() {
        engine::Transform* plate = Caption()->transform()->parent();
        engine::UiRect ui = plate->GetComponent<engine::RectTransform>()->ScreenRect();
        Box b;
        b.Add(ui.min);
        b.Add(ui.max);
        return b;
    }
    engine::GameObject* Find(const std::string& name) { return testing::FindNamed(*app, name); }
    OnboradingController* Guide() {
        return app->runtime().scenes().FindObjectOfType<OnboradingController>();
    }
    // The hand as drawn: the image the pin keeps over the guide's anchor.
    engine::Image* HandImage() {
        ScreenPin* pin = app->runtime().scenes().FindObjectOfType<ScreenPin>();
        return pin ? pin->GetComponent<engine::Image>() : nullptr;
    }
    // Over a whole press of its tap, the drawn hand points up at the screw's head from just
    // below: its top edge at most a few pixels under the head's lowest point, never onto the
    // head, and the head's middle above its width.
    void ExpectHandJustBelow(const ScrewController& screw, int frames) {
        const Box head =
            ScreenBox(*screw.gameObject()->GetComponentsInChildren<engine::MeshRenderer>().front());
        const glm::vec2 middle = (head.min + head.max) * 0.5f;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            engine::Image* image = HandImage();
            ASSERT_TRUE(image && image->isActiveAndEnabled()) << "frame " << i;
            const engine::UiRect hand = image->ScreenRect();
            Box drawn;
            drawn.Add(hand.min);
            drawn.Add(hand.max);
            EXPECT_LE(hand.max.y, head.min.y + 0.5f)
                << "covers the head: " << drawn << ", head " << head;
            EXPECT_GE(hand.max.y, head.min.y - 6.0f)
                << "too far below: " << drawn << ", head " << head;
            EXPECT_LE(hand.min.x, middle.x) << drawn << ", head " << head;
            EXPECT_GE(hand.max.x, middle.x) << drawn << ", head " << head;
        }
    }

    engine::ScopedLogCapture log;
    std::unique_ptr<testing::ShippedContentCopy> content;
    std::unique_ptr<GameApp> app;
};

// The hand starts on the first target and moves to the next as each is tapped out, each one
// free when its turn comes, and goes once the last is out: the level is won.
TEST_F(FirstTimeGuide, LevelOnesHandWalksItsScrewsInAnOrderThatWins) {
    Start();
    Frames(Autoplay::kSettleFrames);
    OnboradingController* guide = Guide();
    ASSERT_TRUE(guide) << "level 1 carries the tap guide";
    std::vector<engine::Ref<ScrewController>> targets = guide->tutorialTargetList_;
    ASSERT_EQ(targets.size(), app->runtime().scenes().FindObjectsOfType<ScrewController>().size())
        << "every screw of the level, once";
    engine::GameObject* hand = guide->handTransform->gameObject();
    for (size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE("target " + std::to_string(i));
        ScrewController* screw = targets[i].Get();
        ASSERT_TRUE(screw);
        ASSERT_TRUE(hand->activeInHierarchy());
        EXPECT_LT(glm::length(hand->transform()->position() -
                              (screw->transform()->position() + guide->handOffset)),
                  1e-4f);
        ASSERT_TRUE(screw->CanComeOut()) << "its turn comes when it can come out";
        ExpectHandJustBelow(*screw, 45);
        app->session().Tap(Autoplay::ScreenPointOf(*screw));
        Frames(1);
        ASSERT_TRUE(screw->Unscrewing()) << "a tap where the hand points takes it out";
        Frames(20);
    }
    EXPECT_FALSE(hand->activeInHierarchy());
    ASSERT_TRUE(HandImage());
    EXPECT_FALSE(HandImage()->isActiveAndEnabled()) << "no hand drawn after the last target";
    Frames(200);
    EXPECT_EQ(app->watch().levelsWon(), 1);
}

// The guide points at the board, so it is drawn under the interface: a panel opened over the
// board hides the hand along with the board.
TEST_F(FirstTimeGuide, TheHandIsDrawnUnderAnOpenPanel) {
    Start();
    Frames(Autoplay::kSettleFrames);
    Find("Settings Button")->GetComponent<engine::Button>()->Press();
    Frames(60);
    const std::vector<engine::Graphic*>& drawn =
        app->runtime().GetSystem<engine::UiSystem>()->drawList();
    auto at = [&](const engine::Graphic* g) {
        return std::find(drawn.begin(), drawn.end(), g) - drawn.begin();
    };
    engine::GameObject* card = Find("Settings Panel")->transform()->Find("Card")->gameObject();
    ASSERT_TRUE(HandImage() && HandImage()->isActiveAndEnabled());
    EXPECT_LT(at(HandImage()), at(card->GetComponent<engine::Image>())) << "the hand is on top";
}

// Presses on every frame of the boot and loading scenes, the last one included: the game
// scene opens with its caption and hand showing and nothing tapped.
TEST_F(FirstTimeGuide, PressesOnTheLoadingScreenCloseNeitherTheCaptionNorTheHand) {
    std::string error;
    app = GameApp::CreateBooting(MakeSetup(), &error);
    ASSERT_TRUE(app) << error;
    const glm::vec2 middle(270, 480);
    GameApp::Boot boot = GameApp::Boot::Running;
    while (boot == GameApp::Boot::Running) {
        app->runtime().input().PointerDown(middle);
        app->runtime().input().PointerUp(middle);
        boot = app->BootStep(&error);
    }
    ASSERT_EQ(boot, GameApp::Boot::Ready) << error;
    Frames(3);
    ASSERT_TRUE(Caption());
    EXPECT_TRUE(Caption()->activeInHierarchy());
    ASSERT_TRUE(Guide());
    EXPECT_TRUE(Guide()->handTransform->gameObject()->activeInHierarchy());
    EXPECT_EQ(app->stats().taps, 0);
    EXPECT_EQ(app->Board().screwsPinned, 4);
}

class CaptionPlacement : public FirstTimeGuide, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CaptionPlacement, CoversNoScrewOrPlankOfAnyShippedLevel) {
    Start(GetParam().size);
    Frames(2);
    ASSERT_TRUE(Caption() && Caption()->activeInHierarchy());
    const Box caption = CaptionBox();
    const glm::vec2 screen(GetParam().size);
    EXPECT_GE(caption.min.x, 0.0f) << caption;
    EXPECT_GE(caption.min.y, 0.0f) << caption;
    EXPECT_LE(caption.max.x, screen.x) << caption;
    EXPECT_LE(caption.max.y, screen.y) << caption;
    const std::vector<std::string> levels = ShippedLevels(content->root());
    ASSERT_GE(levels.size(), 150u);
    for (const std::string& path : levels) {
        app->session().UnloadLevel();
        app->session().Step();
        std::vector<engine::content::Error> errors;
        engine::GameObject* level = app->session().LoadLevel(path, errors);
        ASSERT_TRUE(level) << path << ": " << engine::content::JoinErrors(errors);
        auto check = [&](const engine::Component& piece) {
            for (engine::MeshRenderer* m :
                 piece.gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
                Box b = ScreenBox(*m);
                EXPECT_FALSE(caption.Overlaps(b))
                    << path << ": " << piece.name() << " at " << b << ", caption " << caption;
            }
        };
        for (const TileController* tile : level->GetComponentsInChildren<TileController>())
            check(*tile);
        for (const ScrewController* screw : level->GetComponentsInChildren<ScrewController>())
            check(*screw);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CaptionPlacement, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vellmark
