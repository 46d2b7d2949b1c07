// Screen rectangles from anchors, pivots and the canvas scaler, on more than one phone.
#include "UiFixture.h"

#include <cctype>
#include <ostream>
#include <string>

namespace engine {
namespace {

using MatchMode = CanvasScaler::ScreenMatchMode;

// Checks where elements land on screen, in pixels from the bottom left, given their anchors,
// pivot, position, size and canvas scale. A table runs single elements through several screen
// sizes and match modes, each on a canvas built from scratch. The fixture tests below it cover
// nesting, local scale, moving an element through its transform, and a screen that changes size
// after layout. They share this helper, whose label tells which rectangle failed.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-2f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-2f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-2f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-2f) << what;
}

struct LayoutCase {
    const char* what;
    glm::ivec2 screen;
    float match;
    // Rows are filled in by position, so the order of these fields matters. Position and size are
    // in canvas units and get multiplied by the scale factor, while anchors are fractions of the
    // parent.
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec2 min, max;  // expected, screen pixels from the bottom left
    // Kept last with a default so that most rows can leave it out.
    MatchMode mode = MatchMode::MatchWidthOrHeight;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.what << " (" << c.screen.x << "x" << c.screen.y << ")";
}

// "centred, half-size phone" -> "CentredHalfSizePhone", a name ctest lists as words.
std::string TestName(const char* what) {
    std::string name;
    bool upper = true;
    for (const char* c = what; *c; ++c) {
        // Spaces and punctuation are dropped and make the next letter a capital, since gtest names
        // may not contain them. Labels that differ only in punctuation or capitals after it would
        // collide. The cast is needed because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

// Each edge follows from anchor, offset and pivot. For the bottom bar the anchors span 1080, the
// size of -100 leaves a width of 980, and the centred pivot puts it at 50..1030. For the expanding
// landscape bar the factor is 0.5625: 420 units become 236.25 pixels around x 960, and the top
// lies 28 * 0.5625 = 15.75 below 1080.
const LayoutCase kCases[] = {
    {"centred, reference screen",
     {1080, 1920},
     0,
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {200, 100},
     {440, 910},
     {640, 1010}},
    {"centred, half-size phone",
     {540, 960},
     0,
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {200, 100},
     {220, 455},
     {320, 505}},
    {"top left corner, pivot on it",
     {1080, 1920},
     0,
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -30},
     {100, 50},
     {20, 1840},
     {120, 1890}},
    {"top left corner, half-size phone",
     {540, 960},
     0,
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -30},
     {100, 50},
     {10, 920},
     {60, 945}},
    {"bottom bar stretched across",
     {1080, 1920},
     0,
     {0, 0},
     {1, 0},
     {.5f, 0},
     {0, 40},
     {-100, 200},
     {50, 40},
     {1030, 240}},
    {"stretched, inset, tall phone matching width",
     {1080, 2340},
     0,
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-20, -20},
     {10, 10},
     {1070, 2330}},
    // Matching height on a taller screen: 2340 / 1920 pixels per unit, the width shrinks.
    {"stretched, inset, tall phone matching height",
     {1080, 2340},
     1,
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-20, -20},
     {12.1875f, 12.1875f},
     {1067.8125f, 2327.8125f}},
    {"right edge, pivot right, wide tablet matching width",
     {2160, 3840},
     0,
     {1, .5f},
     {1, .5f},
     {1, .5f},
     {-10, 0},
     {300, 100},
     {1540, 1820},
     {2140, 2020}},
    // The level label's place: matching the width, a landscape window makes it 16/9 as big.
    {"top bar, landscape matching width",
     {1920, 1080},
     0,
     {.5f, 1},
     {.5f, 1},
     {.5f, 1},
     {0, -28},
     {420, 110},
     {586.6667f, 834.6667f},
     {1333.3333f, 1030.2222f}},
    {"top bar, landscape expanding",
     {1920, 1080},
     0,
     {.5f, 1},
     {.5f, 1},
     {.5f, 1},
     {0, -28},
     {420, 110},
     {841.875f, 1002.375f},
     {1078.125f, 1064.25f},
     MatchMode::Expand},
    {"top bar, narrow tall phone expanding",
     {540, 2340},
     1,
     {.5f, 1},
     {.5f, 1},
     {.5f, 1},
     {0, -28},
     {420, 110},
     {165, 2271},
     {375, 2326},
     MatchMode::Expand},
};

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, ScreenRectangle) {
    const LayoutCase& c = GetParam();
    Runtime runtime;
    // The screen size has to be in place before the rectangle is asked for, as the scale factor
    // depends on it.
    runtime.input().SetScreenSize(c.screen.x, c.screen.y);
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = c.match;
    scaler->screenMatchMode = c.mode;
    canvasObject->AddComponent<Canvas>();
    auto* rect = GameObject::Create("e", canvasObject->transform())->AddComponent<RectTransform>();
    rect->Set(c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    // No UI system is added and no frame runs here, so ScreenRect has to work out the layout by
    // itself.
    ExpectRect(rect->ScreenRect(), c.min, c.max, c.what);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return TestName(info.param.what); });

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, ChildrenLayOutInsideTheirParentAndItsScale) {
    RectTransform* panel = Element("panel", {.5f, 1}, {.5f, 1}, {.5f, 1}, {0, -100}, {800, 600});
    RectTransform* badge = Element("badge", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}, panel);
    // Panel: x 140..940, y 1220..1820; the badge sits in its bottom-right corner.
    ExpectRect(badge->ScreenRect(), {830, 1230}, {930, 1330}, "badge");

    // The pivot is at (540, 1820), so the halved panel keeps its top edge and shrinks to 400x300
    // below it. The badge's margin of 10 becomes 5 and its side 50.
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});  // a panel transition mid-way
    ExpectRect(panel->ScreenRect(), {340, 1520}, {740, 1820}, "panel scales about its pivot");
    ExpectRect(badge->ScreenRect(), {685, 1525}, {735, 1575}, "children scale with it");
}

TEST_F(RectTransformTest, WorldPositionsAreScreenPixels) {
    RectTransform* e = Element("e", {0, 0}, {0, 0}, {.5f, .5f}, {540, 300}, {100, 100});
    // Half the reference size on both axes gives a factor of 0.5 whatever the match, so the pivot
    // at (540, 300) lands on (270, 150).
    runtime.input().SetScreenSize(540, 960);
    Frame();  // the UI system lays out every frame
    glm::vec3 world = e->transform()->position();
    EXPECT_NEAR(world.x, 270, 1e-3f);
    EXPECT_NEAR(world.y, 150, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheRectangle) {
    RectTransform* e = Centered("e", {0, 0}, {100, 100});
    // Called for its layout, not its result: the next line reads the world position without a
    // frame having run.
    e->ScreenRect();
    e->transform()->SetPosition(e->transform()->position() + glm::vec3(0, -2720, 0));  // slide out
    // World units are pixels, and they equal canvas units here because the screen has the
    // reference size. At another scale the two numbers would differ.
    EXPECT_NEAR(e->anchoredPosition().y, -2720, 1e-3f);
    ExpectRect(e->ScreenRect(), {490, -1810}, {590, -1710}, "moved");
}

TEST_F(RectTransformTest, AnchoredPositionSurvivesAScreenChange) {
    RectTransform* e = Element("e", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50});
    // Lays out at the first screen size, so the call after the resize has to notice the change
    // instead of reusing this rectangle.
    e->ScreenRect();
    runtime.input().SetScreenSize(540, 960);
    ExpectRect(e->ScreenRect(), {10, 920}, {60, 945}, "still in the top left corner");
    EXPECT_EQ(e->anchoredPosition(), glm::vec2(20, -30));
}

}  // namespace
}  // namespace engine
