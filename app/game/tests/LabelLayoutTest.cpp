// The level label and the board share the screen without overlapping, on windows of every
// shape and after a resize while playing: the real game, headless, on a null renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "app/game/GameApp.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/save/SaveManager.h"

namespace vellmark {
namespace {

// Reduces the screen to two boxes in pixels, one around the UI graphics and one around the
// projected meshes, and checks that they stay apart and inside the window. A test calls Start with
// a window size, runs frames so the layout can settle, then calls ExpectApart, which measures the
// app as the last frame left it. One set of tests builds a new app for each window shape, while
// the others resize a running one.
struct Rect {
    // Starts inside out, so the first Add sets both corners. A Rect with no points overlaps
    // nothing and counts as inside a window.
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};

    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // Strict comparisons let shared edges pass: a board ending at y 900 and a label starting at
    // 900 do not overlap.
    bool Overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Inside(glm::vec2 size) const {
        return min.x >= 0 && min.y >= 0 && max.x <= size.x && max.y <= size.y;
    }
};

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.min.x << ", " << r.min.y << ") to (" << r.max.x << ", " << r.max.y << ")";
}

// Everything the label draws, from the RectTransforms on its canvas, in screen pixels.
Rect LabelRect(engine::Runtime& runtime) {
    Rect r;
    // The result is one union box, so empty space between two graphics counts as label too.
    for (engine::Graphic* g : runtime.scenes().FindObjectsOfType<engine::Graphic>()) {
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
        // All eight corners are projected because rotation and perspective can make any of them
        // the outermost on screen.
        for (int i = 0; i < 8; ++i) {
            // Bits 0, 1 and 2 of i pick max over min for x, y and z: i = 5 gives max x, min y, max
            // z.
            glm::vec3 corner(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                             i & 4 ? local.max.z : local.min.z);
            r.Add(glm::vec2(camera->WorldToScreenPoint(m->transform()->TransformPoint(corner))));
        }
    }
    return r;
}

struct WindowCase {
    const char* name;
    glm::ivec2 size;
};

// GoogleTest finds this overload by its name and uses it to print the parameter.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name << " " << c.size.x << "x" << c.size.y;
}

// The names become test name suffixes, so they must be unique and hold only letters, digits or
// underscores.
const WindowCase kWindows[] = {
    {"PortraitPhone", {1080, 1920}},  {"TallPortraitPhone", {1080, 2400}},
    {"DefaultWindow", {540, 960}},    {"Square", {900, 900}},
    {"Landscape16By9", {1920, 1080}}, {"VeryWide", {2560, 600}},
    {"VeryTall", {400, 2200}},        {"Small", {240, 320}},
};

class LabelLayoutTest : public ::testing::Test {
protected:
    void Start(glm::ivec2 size) {
        Vellmark::SaveManager::SaveManager::UseScratchStore();
        const char* content = std::getenv("GAME_CONTENT_DIR");
        GameAppSetup setup;
        setup.content = content ? content : "content";
        setup.width = size.x;
        setup.height = size.y;
        std::string error;
        app = GameApp::Create(std::move(setup), &error);
        ASSERT_TRUE(app) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->Frame();
    }
    void ExpectApart(glm::ivec2 size) {
        engine::Runtime& runtime = app->runtime();
        // Both boxes are measured in the runtime's current screen pixels, so comparing them with
        // another size would mean nothing.
        ASSERT_EQ(runtime.input().ScreenWidth(), size.x);
        Rect label = LabelRect(runtime), board = BoardRect(runtime);
        glm::vec2 screen(size);
        EXPECT_FALSE(label.Overlaps(board)) << "label " << label << ", board " << board;
        EXPECT_TRUE(board.Inside(screen)) << "board " << board << " on " << size.x << "x" << size.y;
        EXPECT_TRUE(label.Inside(screen)) << "label " << label << " on " << size.x << "x" << size.y;
    }

    // Declared before app, so it is destroyed after it and still captures what the app logs while
    // shutting down.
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
    // One app goes through all the sizes in turn, so each layout starts from the previous
    // window's.
    for (const WindowCase& w : kWindows) {
        SCOPED_TRACE(w.name);
        app->runtime().input().SetScreenSize(w.size.x, w.size.y);  // as the window's resize does
        // A single frame must be enough for the framing to catch up with the new size.
        Frames(1);
        ExpectApart(w.size);
    }
}

// Wider than tall, the label is sized by the height: it does not grow with the width.
TEST_F(LabelLayoutTest, TheLabelDoesNotGrowWithTheWindowsWidth) {
    Start({1920, 1080});
    Frames(1);
    Rect landscape = LabelRect(app->runtime());
    // Only the width doubles, so a label scaled by width would double too.
    app->runtime().input().SetScreenSize(3840, 1080);
    Frames(1);
    Rect wider = LabelRect(app->runtime());
    // Extents are compared rather than corners, as the label may shift sideways in the wider
    // window.
    EXPECT_NEAR(wider.max.x - wider.min.x, landscape.max.x - landscape.min.x, 0.01f);
    EXPECT_NEAR(wider.max.y - wider.min.y, landscape.max.y - landscape.min.y, 0.01f);
}

}  // namespace
}  // namespace vellmark
