// Picking: a press goes to the top-most interface element that takes presses, and only where
// there is none to the nearest collider; what does not show, or lets presses through, does
// not take it.
#include "UiFixture.h"

#include <ostream>

#include "engine/camera/Camera.h"
#include "engine/collision/CollisionTypes.h"
#include "engine/collision/Picker.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// A layer over the interface that takes presses on the left half of the screen.
class LeftHalfLayer final : public RuntimeSystem, public ScreenLayer {
public:
    // The higher-layer case expects this layer to win over the card, so the value has to rank
    // above the canvas the card is on.
    int ScreenOrder() const override { return 50; }
    // The test picks at x 400, which this half takes, and at x 1000, which it lets through. The
    // hit carries a name but a null object, so a pick can be on screen with no object to show for
    // it.
    bool PressTargetAt(glm::vec2 point, ScreenHit& hit) override {
        if (point.x >= 540.0f) return false;
        hit = {nullptr, "left half"};
        return true;
    }
};

struct Case {
    const char* name;
    void (*arrange)(Image& card, RectTransform& holder, Canvas& canvas, Runtime& runtime);
    const char* screen;  // the element that takes it, or null
    bool world;          // else the collider behind takes it
};

// GoogleTest finds this by argument-dependent lookup and prints the case name when a test fails;
// without it the parameter would show as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The test calls arrange without a null check, so the unchanged scene needs a real function too.
void Nothing(Image&, RectTransform&, Canvas&, Runtime&) {}

const Case kCases[] = {
    {"AnOpaqueCardOverTheCollider", Nothing, "card", false},
    {"AHalfFadedCard",
     [](Image& card, RectTransform&, Canvas&, Runtime&) {
         // Pairs with the zero alpha case below: a partly faded card still takes the press, a
         // fully transparent one does not.
         card.SetColor({1, 1, 1, 0.5f});
     },
     "card", false},
    {"ATransparentCard",
     [](Image& card, RectTransform&, Canvas&, Runtime&) {
         card.SetColor({1, 1, 1, 0.0f});
     },
     nullptr, true},
    {"ANonRaycastCard",
     [](Image& card, RectTransform&, Canvas&, Runtime&) { card.raycastTarget = false; }, nullptr,
     true},
    {"AZeroScaleParent",
     [](Image&, RectTransform& holder, Canvas&, Runtime&) {
         // The card is a child of the holder, so it collapses to no area although its own scale is
         // untouched.
         holder.transform()->SetLocalScale({0, 0, 1});
     },
     nullptr, true},
    {"AnInactiveCard",
     [](Image& card, RectTransform&, Canvas&, Runtime&) { card.gameObject()->SetActive(false); },
     nullptr, true},
    {"ADisabledCanvas",
     [](Image&, RectTransform&, Canvas& canvas, Runtime&) { canvas.SetEnabled(false); }, nullptr,
     true},
    {"ACanvasGroupThatBlocksNoRaycasts",
     [](Image&, RectTransform& holder, Canvas&, Runtime&) {
         holder.gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
     },
     nullptr, true},
    {"ACanvasGroupFadedOut",
     [](Image&, RectTransform& holder, Canvas&, Runtime&) {
         holder.gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;
     },
     nullptr, true},
    {"AHigherLayerAboveTheCard",
     [](Image& card, RectTransform&, Canvas&, Runtime& runtime) {
         runtime.AddSystem<LeftHalfLayer>();
         // The card is 600 wide, so its span moves from 240..840 to 40..640 and x 400 stays
         // inside. Card and layer both cover the point, which leaves the layer order to decide.
         card.rectTransform()->SetAnchoredPosition({-200, 0});  // still over the point
     },
     "left half", false},
};

class PickerTest : public UiFixture, public ::testing::WithParamInterface<Case> {
protected:
    // Builds one line of sight through both worlds: the card in the centre of the screen and the
    // box at the origin, 20 units in front of the camera. A 40 degree angle spans about 14.6 units
    // there (2 * 20 * tan 20), so the box, 4 units wide, also lies under the picked point.
    PickerTest() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -20});
        cam->AddComponent<Camera>()->fieldOfView = 40.0f;
        box = GameObject::Create("Box");
        box->transform()->SetLocalScale({4, 4, 1});  // behind the whole card
        box->AddComponent<BoxCollider>()->Refresh();
        holder = Centered("holder", {0, 0}, {1080, 1920});
        RectTransform* rect = Centered("card", {0, 0}, {600, 400}, holder);
        card = rect->gameObject()->AddComponent<Image>();
    }
    GameObject* box = nullptr;
    RectTransform* holder = nullptr;
    Image* card = nullptr;
};

TEST_P(PickerTest, TheTopMostTakerOfPressesWins) {
    const Case& c = GetParam();
    c.arrange(*card, *holder, *canvas, runtime);
    // The frame runs after the arrangement, so the pick sees the changed scene and not the one the
    // constructor built.
    Frame();
    Pick pick = Picker::At(runtime, {400, 960});
    EXPECT_EQ(pick.onScreen, c.screen != nullptr);
    if (c.screen) {
        EXPECT_EQ(pick.screen.name, c.screen);
    }
    // A press taken on screen must also leave the world object null, even though the box is still
    // behind the point.
    EXPECT_EQ(pick.worldObject(), c.world ? box : nullptr);
    // Away from the card and the box nothing takes it, on any layer.
    Pick empty = Picker::At(runtime, {1000, 100});
    // The holder spans the whole 1080 by 1920 screen and so covers this point, but it has no Image
    // and must not take the press.
    EXPECT_FALSE(empty.onScreen);
    EXPECT_EQ(empty.worldObject(), nullptr);
}

// GoogleTest accepts only letters, digits and underscores in these generated names, and they must
// be unique, hence the case names without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, PickerTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the plain fixture, with no card in the way, so only the mask decides. The box is on layer
// 6: a mask of 1 << 6 includes it, 1 << 7 does not.
TEST_F(UiFixture, PickerLeavesOutCollidersOffTheLayerMask) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -20});
    cam->AddComponent<Camera>()->fieldOfView = 40.0f;
    GameObject* box = GameObject::Create("Box");
    box->SetLayer(6);
    box->AddComponent<BoxCollider>()->Refresh();
    Frame();
    EXPECT_EQ(Picker::At(runtime, {540, 960}, 1u << 6).worldObject(), box);
    EXPECT_EQ(Picker::At(runtime, {540, 960}, 1u << 7).worldObject(), nullptr);
}

}  // namespace
}  // namespace engine
