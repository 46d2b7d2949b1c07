// The first level drawn to pixels on a headless GL context, judged by what a player sees:
// the board filling the view, metal screw heads, a legible level label, a board with no
// plank colour left once the level is played to the end, and the won panel with its picture,
// its coins and its button.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/game/GameApp.h"
#include "app/game/tests/OffscreenGame.h"
#include "app/game/tests/PixelColour.h"
#include "art/PlankMesh.h"
#include "art/WoodShading.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameSceneContext.h"
#include "flow/UIManager.h"
#include "puzzle/Autoplay.h"
#include "puzzle/BoardModel.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"
#include "puzzle/TileWoodModelController.h"
#include "services/save/SaveManager.h"

namespace vellmark {
namespace {

using testing::ColourDistance;
using testing::Hsv;
using testing::ToHsv;

constexpr int kWidth = 360;
constexpr int kHeight = 640;
const Hsv kBoardWood = ToHsv(glm::vec3(0.85f, 0.66f, 0.45f));  // materials/Board.json

class GameRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vellmark::SaveManager::SaveManager::UseScratchStore();
        std::string error;
        GameAppSetup setup;
        const char* content = std::getenv("GAME_CONTENT_DIR");
        setup.content = content ? content : GAME_CONTENT_DIR;
        setup.width = kWidth;
        setup.height = kHeight;
        if (!testing::UseOffscreenGl(setup, 1024, &error))
            GTEST_SKIP() << "EGL surfaceless GLES3 is unavailable: " << error;
        ASSERT_NE(setup.renderer, nullptr) << error;
        app = GameApp::Create(std::move(setup), &error);
        ASSERT_NE(app, nullptr) << error;
    }

    engine::render::Image Frames(int count) {
        for (int i = 0; i < count; ++i)
            app->Frame();
        return app->render().ReadPixels();
    }

    // A screen point (origin bottom left) as a pixel of the read-back image.
    static glm::u8vec4 PixelAt(const engine::render::Image& frame, glm::vec2 screen) {
        int x = std::clamp(static_cast<int>(screen.x), 0, frame.width - 1);
        int y = std::clamp(frame.height - 1 - static_cast<int>(screen.y), 0, frame.height - 1);
        return frame.At(x, y);
    }

    static bool LooksLikeBoard(glm::u8vec4 pixel) {
        return ColourDistance(ToHsv(pixel), kBoardWood) < 0.2f;
    }

    engine::ScopedLogCapture quiet;  // the game's own info lines stay out of the output
    std::unique_ptr<GameApp> app;
};

TEST_F(GameRenderTest, BoardFillsTheView) {
    app->TapPixel({1.0f, 1.0f});  // the first-time hint goes on the first press
    engine::render::Image frame = Frames(20);
    ASSERT_EQ(frame.width, kWidth);
    // The central region is mostly board (planks cover some of it).
    int board = 0, total = 0;
    for (int y = kHeight / 5; y < kHeight * 4 / 5; y += 4)
        for (int x = kWidth / 5; x < kWidth * 4 / 5; x += 4, ++total)
            board += LooksLikeBoard(frame.At(x, y)) ? 1 : 0;
    EXPECT_GT(board, total * 6 / 10) << board << " of " << total << " samples look like board";
    // And it reaches close to every edge of the portrait view, without being cut off.
    EXPECT_TRUE(LooksLikeBoard(frame.At(kWidth * 7 / 100, kHeight / 2))) << "left edge";
    EXPECT_TRUE(LooksLikeBoard(frame.At(kWidth * 93 / 100, kHeight / 2))) << "right edge";
    // Under the bar and the first-time caption's strip.
    EXPECT_TRUE(LooksLikeBoard(frame.At(kWidth / 2, kHeight * 20 / 100))) << "top";
    EXPECT_TRUE(LooksLikeBoard(frame.At(kWidth / 2, kHeight * 90 / 100))) << "bottom";
    EXPECT_FALSE(LooksLikeBoard(frame.At(1, 1))) << "the corner shows the background";
}

TEST_F(GameRenderTest, ScrewHeadsShowMetalAtTheirProjectedPoints) {
    engine::render::Image frame = Frames(20);
    auto screws = app->runtime().scenes().FindObjectsOfType<ScrewController>();
    ASSERT_FALSE(screws.empty());
    for (ScrewController* screw : screws) {
        glm::vec2 at = Autoplay::ScreenPointOf(*screw);
        Hsv head = ToHsv(PixelAt(frame, at));
        EXPECT_LT(head.saturation, 0.2f) << screw->name() << ": steel is nearly grey";
        EXPECT_GT(head.value, 0.45f) << screw->name() << ": polished, not a dark hole";
        EXPECT_FALSE(LooksLikeBoard(PixelAt(frame, at))) << screw->name();
    }
}

// A pinned screw's shaft is inside its plank and is not drawn; a tapped screw lifts out with it.
TEST_F(GameRenderTest, PinnedScrewsDrawTheirHeadsAloneAndALeavingScrewItsShaft) {
    auto shaftOf = [](const ScrewController& screw) {
        return screw.model->gameObject()
            ->GetComponentInChildren<engine::MeshRenderer>()
            ->mesh()
            .Get("threadLength");
    };
    Frames(20);
    const int pinnedTriangles = app->render().renderer().Stats().triangles;
    auto screws = app->runtime().scenes().FindObjectsOfType<ScrewController>();
    ASSERT_GE(screws.size(), 2u);
    for (ScrewController* screw : screws)
        EXPECT_EQ(shaftOf(*screw), 0.0f) << screw->name();
    ScrewController* leaving = nullptr;
    for (ScrewController* screw : screws) {
        if (!screw->CanComeOut()) continue;
        glm::vec2 at = Autoplay::ScreenPointOf(*screw);
        app->TapPixel({at.x, kHeight - at.y});
        Frames(2);
        if (screw->Unscrewing()) {
            leaving = screw;
            break;
        }
    }
    ASSERT_NE(leaving, nullptr) << "no screw came out where it is drawn";
    Frames(10);
    EXPECT_GT(shaftOf(*leaving), 0.0f) << "the authored shaft, as it lifts";
    for (ScrewController* screw : screws) {
        if (screw != leaving) {
            EXPECT_EQ(shaftOf(*screw), 0.0f) << screw->name();
        }
    }
    EXPECT_GT(app->render().renderer().Stats().triangles, pinnedTriangles);
}

TEST_F(GameRenderTest, LevelLabelStandsOutFromItsBackdrop) {
    engine::render::Image frame = Frames(5);
    engine::Text* text =
        app->runtime().scenes().FindObjectOfType<Managers::UIManager>()->levelNumberText.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Level 1");
    engine::UiRect rect = text->ScreenRect();
    ASSERT_GT(rect.width(), 20.0f);
    ASSERT_LT(rect.max.y, kHeight + 1.0f) << "the label is on screen";
    EXPECT_GT(rect.min.y, kHeight * 0.85f) << "the label sits at the top";
    int bright = 0, total = 0;
    for (float y = rect.min.y + 1; y < rect.max.y - 1; y += 1.0f)
        for (float x = rect.min.x + 1; x < rect.max.x - 1; x += 1.0f, ++total)
            bright += ToHsv(PixelAt(frame, {x, y})).value > 0.6f ? 1 : 0;
    // Glyph strokes: clearly present, and far from filling the box (a blot is not text).
    EXPECT_GT(bright, total / 50) << bright << " of " << total;
    EXPECT_LT(bright, total / 2) << bright << " of " << total;
    // Left of the letters, clear of the rounded corners.
    Hsv backdrop = ToHsv(PixelAt(frame, {rect.min.x + rect.width() * 0.06f, rect.center().y}));
    EXPECT_LT(backdrop.value, 0.35f) << "dark behind the letters";
}

// Points on a tile's plank, clear of its screws and its arrow.
std::vector<glm::vec2> PlankPoints(const TileController& tile) {
    std::vector<glm::vec2> points;
    engine::Camera* camera = engine::Camera::main();
    TileWoodModelController* wood = tile.WoodModel();
    if (!camera || !wood) return points;
    for (const auto& renderer : wood->Renderers()) {
        if (!renderer || !renderer->mesh().Is(art::PlankGenerator())) continue;
        float length = renderer->mesh().Get("length");
        float width = renderer->mesh().Get("width");
        for (float along : {-0.2f, 0.2f})
            for (float across : {-0.2f, 0.2f}) {
                glm::vec3 p =
                    renderer->transform()->TransformPoint({along * length, across * width, 0.0f});
                points.push_back(glm::vec2(camera->WorldToScreenPoint(p)));
            }
    }
    return points;
}

TEST_F(GameRenderTest, PlayedToTheEndTheBoardShowsNoPlankColour) {
    // Paint the planks in colours a player tells from the board at a glance.
    const glm::vec4 paints[] = {
        {0.36f, 0.6f, 0.9f, 1}, {0.45f, 0.78f, 0.4f, 1}, {0.66f, 0.48f, 0.86f, 1}};
    std::vector<Hsv> plankHues;
    for (const glm::vec4& p : paints)
        plankHues.push_back(ToHsv(glm::vec3(p)));
    Frames(2);  // past the tile colouring on the first frame
    std::vector<glm::vec2> where;
    int i = 0;
    for (TileController* tile : app->runtime().scenes().FindObjectsOfType<TileController>()) {
        auto material = std::make_shared<engine::render::Material>(
            art::WoodMaterial(paints[i % 3], paints[i % 3] * 0.8f));
        tile->SetMaterial(material);
        ++i;
        for (glm::vec2 p : PlankPoints(*tile))
            where.push_back(p);
    }
    ASSERT_FALSE(where.empty());

    auto plankPixels = [&](const engine::render::Image& frame) {
        int count = 0;
        for (glm::vec2 p : where) {
            Hsv seen = ToHsv(PixelAt(frame, p));
            for (const Hsv& plank : plankHues)
                if (ColourDistance(seen, plank) < ColourDistance(seen, kBoardWood) &&
                    ColourDistance(seen, plank) < 0.15f) {
                    ++count;
                    break;
                }
        }
        return count;
    };
    // The classifier sees the planks while they are there...
    EXPECT_GT(plankPixels(Frames(1)), static_cast<int>(where.size()) * 3 / 4);

    app->SetAutoplay(true);
    int frames = 0;
    while (!app->runtime().scenes().FindObjectsOfType<TileController>().empty() &&
           frames++ < 60 * 60)
        app->Frame();
    ASSERT_TRUE(app->runtime().scenes().FindObjectsOfType<TileController>().empty())
        << "autoplay did not clear the level";
    engine::render::Image cleared = Frames(1);
    ASSERT_EQ(app->watch().levelsLoaded(), 1) << "the next level came before the cleared board";
    EXPECT_EQ(app->watch().levelsWon(), 1);
    // ...and none of them once the level has been cleared: board wood shows where they were.
    EXPECT_EQ(plankPixels(cleared), 0);
    int board = 0;
    for (glm::vec2 p : where)
        board += LooksLikeBoard(PixelAt(cleared, p)) ? 1 : 0;
    EXPECT_EQ(board, static_cast<int>(where.size()));
}

// Two seconds after the win: the panel is in, one celebration picture shows in colour, the
// coins of the burst are gold where they are, and the next-level button is green.
TEST_F(GameRenderTest, TheWonPanelShowsItsPictureCoinsAndButton) {
    Autoplay player(app->runtime());
    player.UseInput(GameSceneContext::ActiveBound<InputController>(app->runtime()));
    int frames = 0;
    for (; frames < 3600 && app->watch().levelsWon() == 0; ++frames) {
        if (frames >= Autoplay::kSettleFrames && frames % Autoplay::kTapInterval == 0)
            if (const BoardModel* board = app->boardModel()) player.TapFreeScrew(*board);
        app->Frame();
    }
    ASSERT_EQ(app->watch().levelsWon(), 1);
    engine::render::Image frame = Frames(120);

    auto rectOf = [&](const std::string& name, bool activeOnly = true) {
        std::vector<engine::UiRect> rects;
        app->runtime().scenes().GetActiveScene().ForEachObject([&](engine::GameObject& o) {
            if (o.name() == name && (!activeOnly || o.activeInHierarchy()))
                rects.push_back(o.GetComponent<engine::RectTransform>()->ScreenRect());
        });
        return rects;
    };
    auto share = [&](const engine::UiRect& r, auto&& test) {
        int hits = 0, total = 0;
        for (float y = r.min.y + 2; y < r.max.y - 2; y += 2.0f)
            for (float x = r.min.x + 2; x < r.max.x - 2; x += 2.0f, ++total)
                hits += test(ToHsv(PixelAt(frame, {x, y}))) ? 1 : 0;
        return total ? static_cast<float>(hits) / total : 0.0f;
    };
    int pictures = 0;
    for (int i = 1; i <= 4; ++i)
        for (const engine::UiRect& r : rectOf("Success Picture " + std::to_string(i))) {
            ++pictures;
            EXPECT_GT(share(r, [](Hsv c) { return c.saturation > 0.4f && c.value > 0.4f; }), 0.25f)
                << "the picture is drawn in colour";
        }
    EXPECT_EQ(pictures, 1);

    int coins = 0;
    for (const engine::UiRect& r : rectOf("Coin")) {
        if (r.width() < 12.0f) continue;  // still growing
        ++coins;
        Hsv centre = ToHsv(PixelAt(frame, r.center()));
        EXPECT_NEAR(centre.hue, 45.0f, 15.0f) << "gold";
        EXPECT_GT(centre.saturation, 0.5f);
    }
    EXPECT_GT(coins, 3) << "the burst is on screen";

    std::vector<engine::UiRect> button = rectOf("Next Button");
    ASSERT_EQ(button.size(), 1u);
    EXPECT_GT(share(button[0],
                    [](Hsv c) { return c.hue > 100.0f && c.hue < 150.0f && c.saturation > 0.4f; }),
              0.5f)
        << "a green button";
}

}  // namespace
}  // namespace vellmark
