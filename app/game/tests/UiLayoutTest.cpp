// The interface and the board share the screen: the top bar (balances, level label and its
// buttons) never overlaps the board, on windows of every shape and after a resize while
// playing; and on the phone screens the layout is made for, every panel fits the screen, its
// controls do not overlap, buttons are big enough for a thumb and text big enough to read.
// The real game, headless, on a null renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/game/GameApp.h"
#include "app/game/tests/LayoutSizes.h"
#include "app/game/tests/ScreenRect.h"
#include "app/game/tests/StandInDailyMaker.h"
#include "economy/CurrencyManager.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "puzzle/Autoplay.h"
#include "services/save/SaveManager.h"

namespace vellmark {
namespace {

using Rect = testing::ScreenRect;

// The first-time hint under the bar goes on the first press; it is not part of the bar.
bool InTheTopBar(const engine::Graphic& g) {
    for (const engine::Transform* t = g.transform(); t; t = t->parent())
        if (t->gameObject()->name() == "Game Panel" || t->gameObject()->name() == "Money Panel")
            return true;
    return false;
}

// Everything the top bar draws, from the RectTransforms on its canvas, in screen pixels.
Rect LabelRect(engine::Runtime& runtime) {
    Rect r;
    for (engine::Graphic* g : runtime.scenes().FindObjectsOfType<engine::Graphic>()) {
        if (!InTheTopBar(*g)) continue;
        engine::UiRect ui = g->GetComponent<engine::RectTransform>()->ScreenRect();
        r.Add(ui.min);
        r.Add(ui.max);
    }
    return r;
}

// The board and every piece on it: each mesh's bounds in the world, through the main camera.
Rect BoardRect(engine::Runtime& runtime) {
    const engine::Camera* camera = engine::Camera::main();
    Rect r;
    for (engine::MeshRenderer* m : runtime.scenes().FindObjectsOfType<engine::MeshRenderer>()) {
        engine::render::Bounds local = m->mesh().Build().ComputeBounds();
        for (int i = 0; i < 8; ++i) {
            glm::vec3 corner(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                             i & 4 ? local.max.z : local.min.z);
            r.Add(glm::vec2(camera->WorldToScreenPoint(m->transform()->TransformPoint(corner))));
        }
    }
    return r;
}

class LabelLayoutTest : public ::testing::Test {
protected:
    void Start(glm::ivec2 size) {
        Vellmark::SaveManager::SaveManager::UseScratchStore();
        const char* content = std::getenv("GAME_CONTENT_DIR");
        GameAppSetup setup;
        setup.content = content ? content : "content";
        setup.width = size.x;
        setup.height = size.y;
        // A daily board that is always being made, so its panel shows its bar and caption.
        setup.dailyMakers = testing::StandInDailyMakers{"", 1 << 30, ""}.Factory();
        std::string error;
        app = GameApp::Create(std::move(setup), &error);
        ASSERT_TRUE(app) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->Frame();
    }
    engine::GameObject* Find(const std::string& name) {
        engine::GameObject* found = nullptr;
        app->runtime().scenes().GetActiveScene().ForEachObject([&](engine::GameObject& o) {
            if (!found && o.name() == name && o.activeInHierarchy()) found = &o;
        });
        return found;
    }
    Rect RectOf(const std::string& name) {
        Rect r;
        if (engine::GameObject* o = Find(name)) {
            engine::UiRect ui = o->GetComponent<engine::RectTransform>()->ScreenRect();
            r.Add(ui.min);
            r.Add(ui.max);
        }
        return r;
    }
    void ExpectApart(glm::ivec2 size) {
        engine::Runtime& runtime = app->runtime();
        ASSERT_EQ(runtime.input().ScreenWidth(), size.x);
        Rect label = LabelRect(runtime), board = BoardRect(runtime);
        glm::vec2 screen(size);
        EXPECT_FALSE(label.Overlaps(board)) << "label " << label << ", board " << board;
        EXPECT_TRUE(board.Inside(screen)) << "board " << board << " on " << size.x << "x" << size.y;
        EXPECT_TRUE(label.Inside(screen)) << "label " << label << " on " << size.x << "x" << size.y;
    }

    engine::ScopedLogCapture quiet;
    std::unique_ptr<GameApp> app;
};

class LabelLayoutOnWindows : public LabelLayoutTest,
                             public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LabelLayoutOnWindows, LabelAndBoardDoNotOverlap) {
    Start(GetParam().size);
    Frames(2);
    ExpectApart(GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Windows, LabelLayoutOnWindows, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelLayoutTest, TheFramingFollowsAWindowResizedWhilePlaying) {
    Start({540, 960});
    Frames(2);
    for (const WindowCase& w : kWindows) {
        SCOPED_TRACE(w.name);
        app->runtime().input().SetScreenSize(w.size.x, w.size.y);  // as the window's resize does
        Frames(1);
        ExpectApart(w.size);
    }
}

// Wider than tall, the label is sized by the height: it does not grow with the width.
TEST_F(LabelLayoutTest, TheLabelDoesNotGrowWithTheWindowsWidth) {
    Start({1920, 1080});
    Frames(1);
    Rect landscape = RectOf("Level Backdrop");
    app->runtime().input().SetScreenSize(3840, 1080);
    Frames(1);
    Rect wider = RectOf("Level Backdrop");
    EXPECT_NEAR(wider.max.x - wider.min.x, landscape.max.x - landscape.min.x, 0.01f);
    EXPECT_NEAR(wider.max.y - wider.min.y, landscape.max.y - landscape.min.y, 0.01f);
}

// The phone screens the layout is made for, and what each panel shows on them.
const WindowCase kPhones[] = {
    {"Reference", {1080, 1920}}, {"Small", {540, 960}},   {"Medium", {720, 1280}},
    {"Tall", {1080, 2340}},      {"Large", {1440, 3200}},
};

struct PanelCase {
    const char* name;
    std::vector<const char*> controls;  // must fit the screen, apart from one another
    std::vector<const char*> labels;    // text that must stay readable
};

const PanelCase kPanels[] = {
    {"Playing",
     {"Dollar Bar", "Gold Bar", "Gem Bar", "Level Backdrop", "Settings Button", "Shop Button",
      "Daily Button", "Hint Button", "Reload Button"},
     {"Level Label", "Dollar Amount", "Top Gold Amount", "Gem Amount", "Hint Price"}},
    {"Won",
     {"Title", "Gold Display", "Gem Count", "Next Button"},
     {"Title", "Gold Amount", "Won Gem Amount"}},
    // The panels leave by sliding and come back by scale: the second time must be on screen too.
    {"WonAgain",
     {"Title", "Gold Display", "Gem Count", "Next Button"},
     {"Title", "Gold Amount", "Won Gem Amount"}},
    {"Lost", {"Title", "Picture", "Retry Button"}, {"Title"}},
    {"LostAgain", {"Title", "Picture", "Retry Button"}, {"Title"}},
    {"Settings", {"Title", "Sound Row", "Vibration Row", "Close Button"}, {"Title"}},
    {"Shop",
     {"Shop Title", "Row BoardPine", "Row BoardWalnut", "Row BoardAsh", "Row PlanksClassic",
      "Row PlanksPastel", "Row PlanksForest", "Row ScrewsSteel", "Row ScrewsBrass",
      "Row ScrewsCopper", "Look Button", "Shop Close Button"},
     {"Shop Title", "Look Name", "Look Label"}},
    {"Daily",
     {"Daily Title", "Daily Streak", "Daily Bar", "Daily Caption", "Daily Close Button"},
     {"Daily Title", "Daily Streak", "Daily Caption"}},
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelLayoutOnPhones
    : public LabelLayoutTest,
      public ::testing::WithParamInterface<std::tuple<WindowCase, PanelCase>> {
protected:
    void Open(const std::string& panel) {
        if (panel == "WonAgain") {
            Open("Won");
            Press("Next Button");
            Frames(60);
        }
        if (panel == "LostAgain") {
            Open("Lost");
            Press("Retry Button");
            Frames(60);
        }
        if (panel == "Won" || panel == "WonAgain") Managers::GameManager::I().LevelCompleted();
        if (panel == "Lost" || panel == "LostAgain") Managers::GameManager::I().LevelFailed();
        if (panel == "Settings") Press("Settings Button");
        if (panel == "Shop") Press("Shop Button");
        if (panel == "Daily") Press("Daily Button");
        Frames(150);  // every entrance is over
    }
    // Whether the first object named `part` lies under the one named `whole`.
    bool Within(const std::string& part, const std::string& whole) {
        engine::GameObject* outer = Find(whole);
        return outer && Find(part)->transform()->IsChildOf(outer->transform());
    }
    // Enough gold for every price, so that the buttons it enables can be judged.
    void Afford() {
        using namespace CurrencySystem;
        CurrencyManager& money = CurrencyManager::I();
        money.SetAmount(
            money.GetCurrencySO(CurrencyType::Soft, SoftCurrencyType::Gold, HardCurrencyType::Null),
            1000.0f);
    }
    void Press(const std::string& button) {
        ASSERT_NE(Find(button), nullptr) << button;
        Find(button)->GetComponent<engine::Button>()->Press();
    }
};

TEST_P(PanelLayoutOnPhones, ControlsFitApartAndStayReadable) {
    const auto& [phone, panel] = GetParam();
    Start(phone.size);
    Frames(2);
    Afford();
    Open(panel.name);
    const glm::vec2 screen(phone.size);
    // A thumb needs about 7 mm: 44 points on a 160 dpi baseline, scaled with the screen.
    const float minButton = 44.0f * phone.size.x / 360.0f * 0.9f;
    std::vector<std::pair<std::string, Rect>> seen;
    for (const char* name : panel.controls) {
        ASSERT_NE(Find(name), nullptr) << name;
        Rect r = RectOf(name);
        EXPECT_TRUE(r.Inside(screen)) << name << " " << r;
        if (std::string(name).find("Button") != std::string::npos) {
            EXPECT_GE(std::min(r.max.x - r.min.x, r.max.y - r.min.y), minButton)
                << name << " " << r;
        }
        for (const auto& [other, o] : seen) {
            if (!Within(name, other)) {
                EXPECT_FALSE(r.Overlaps(o)) << name << " " << r << " and " << other << " " << o;
            }
        }
        // A button that takes presses is on top where it is drawn: a tap at its centre reaches
        // it (an owned look's "In use" takes none).
        auto* button = Find(name)->GetComponent<engine::Button>();
        if (button && button->interactable()) {
            EXPECT_EQ(Autoplay(app->runtime()).WhyNotPressable(*button), "") << name;
        }
        seen.emplace_back(name, r);
    }
    // Text a little over 2 mm high at least: 12 points, scaled with the screen.
    const float minText = 12.0f * phone.size.x / 360.0f;
    for (const char* name : panel.labels) {
        ASSERT_NE(Find(name), nullptr) << name;
        auto* text = Find(name)->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr) << name;
        // Canvas units to pixels, with every scale above the label applied.
        float scale = text->ScreenRect().height() / text->rectTransform()->size().y;
        float pixels = text->fontSize * scale;
        EXPECT_GE(pixels, minText) << name;
        EXPECT_FALSE(text->text().empty()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, PanelLayoutOnPhones,
                         ::testing::Combine(::testing::ValuesIn(kPhones),
                                            ::testing::ValuesIn(kPanels)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace vellmark
