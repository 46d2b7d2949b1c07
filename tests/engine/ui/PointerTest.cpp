// Routing the pointer: the topmost raycast target wins, and a click needs press and release on
// the same control.
#include "UiFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Game code's own tap handling, which must see every release.
class TapWatcher : public Behaviour {
public:
    void Update() override {
        if (gameObject()->runtime().input().GetMouseButtonUp(0)) ++releases;
    }
    int releases = 0;
};

class PointerTest : public UiFixture {
protected:
    Button* MakeButton(const char* name, glm::vec2 position, int* clicks) {
        RectTransform* rect = Centered(name, position, {300, 150});
        rect->gameObject()->AddComponent<Image>();
        auto* button = rect->gameObject()->AddComponent<Button>();
        button->onClick.AddListener(Delegate<>::FromLambda([clicks] { ++*clicks; }, clicks));
        return button;
    }
    int bottomClicks = 0, topClicks = 0;
};

// The two buttons overlap at the centre of the screen; the later sibling is on top.
TEST_F(PointerTest, ClickGoesToTheTopmostButtonOnce) {
    MakeButton("bottom", {-100, 0}, &bottomClicks);
    MakeButton("top", {100, 0}, &topClicks);
    Tap({540, 960});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(bottomClicks, 0);
    Tap({400, 960});  // only the bottom one is there
    EXPECT_EQ(bottomClicks, 1);
    Frame();
    EXPECT_EQ(topClicks, 1) << "no click without a new press";
}

TEST_F(PointerTest, ReleasingOutsideIsNoClick) {
    Button* button = MakeButton("b", {0, 0}, &topClicks);
    Press({540, 960});
    EXPECT_TRUE(button->isPressed());
    MoveTo({540, 200});
    Release({540, 200});
    EXPECT_EQ(topClicks, 0);
    EXPECT_FALSE(button->isPressed());

    Press({540, 200});  // pressed outside, released inside
    Release({540, 960});
    EXPECT_EQ(topClicks, 0);
}

TEST_F(PointerTest, ClickOnALabelReachesTheButtonBelowIt) {
    Button* button = MakeButton("b", {0, 0}, &topClicks);
    RectTransform* label =
        Centered("label", {0, 0}, {200, 60}, button->GetComponent<RectTransform>());
    label->gameObject()->AddComponent<Text>()->SetText("Next");
    Tap({540, 960});
    EXPECT_EQ(topClicks, 1);
}

TEST_F(PointerTest, WhatDoesNotTakeThePointer) {
    Button* button = MakeButton("b", {0, 0}, &topClicks);
    RectTransform* glass = Centered("glass", {0, 0}, {1000, 1000});
    auto* glassImage = glass->gameObject()->AddComponent<Image>();
    glassImage->raycastTarget = false;  // a decoration on top does not block
    Tap({540, 960});
    EXPECT_EQ(topClicks, 1);

    glassImage->raycastTarget = true;  // a plain image on top does
    Tap({540, 960});
    EXPECT_EQ(topClicks, 1);
    glass->gameObject()->SetActive(false);

    button->SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(topClicks, 1);
    button->SetInteractable(true);

    auto* group = root->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;  // a panel locked while it fades
    Tap({540, 960});
    EXPECT_EQ(topClicks, 1);
    group->interactable = true;
    Tap({540, 960});
    EXPECT_EQ(topClicks, 2);
}

TEST_F(PointerTest, GameCodeStillSeesReleasesOnButtons) {
    MakeButton("b", {0, 0}, &topClicks);
    auto* watcher = GameObject::Create("touch input")->AddComponent<TapWatcher>();
    Frame();  // its Start
    Tap({540, 960});
    Tap({100, 100});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(watcher->releases, 2);
}

TEST_F(PointerTest, PressAndReleaseInOneFrameClicks) {
    MakeButton("b", {0, 0}, &topClicks);
    runtime.input().PointerMove({540, 960});
    runtime.input().PointerDown({540, 960});
    runtime.input().PointerUp({540, 960});
    Frame();
    EXPECT_EQ(topClicks, 1);
}

TEST_F(PointerTest, PressedButtonIsTintedUntilReleased) {
    Button* button = MakeButton("b", {0, 0}, &topClicks);
    auto* image = button->GetComponent<Image>();
    Press({540, 960});
    EXPECT_EQ(image->tint(), button->pressedColor);
    EXPECT_EQ(image->color(), glm::vec4(1)) << "the tint leaves the colour for fades";
    Release({540, 960});
    EXPECT_EQ(image->tint(), button->normalColor);
}

}  // namespace
}  // namespace engine
