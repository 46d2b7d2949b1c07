// The autoplay presses a button only as a player could: wholly on screen, visible and on top
// at its centre. Else, after a win, it gives up once the wait is over, saying what it found.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "puzzle/Autoplay.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// One change made to a working button, and the reason expected for it. The same reason is checked
// twice: alone from WhyNotPressable, and after a fixed prefix in the failure.
struct Case {
    const char* name;
    std::function<void(GameObject& panel, GameObject& button, GameObject& canvas)> arrange;
    const char* why;  // empty: pressable
};

// The positions follow from the 1080 by 1920 screen, whose centre is (540, 960). Moving the panel
// by -1500 in height puts the button's centre at 960 - 1500 = -540.
const Case kCases[] = {
    {"OnScreenAndOnTop", [](GameObject&, GameObject&, GameObject&) {}, ""},
    {"OffScreen",
     [](GameObject& panel, GameObject&, GameObject&) {
         panel.GetComponent<RectTransform>()->SetAnchoredPosition({0, -1500});
     },
     "the Next Level button is off screen at (540, -540)"},
    {"PartlyOffScreen",
     [](GameObject& panel, GameObject&, GameObject&) {
         // The centre, at 540 + 500 = 1040, is still on screen, but the button is 400 wide, so its
         // right edge lies at 1240, past 1080. This tells a check of the whole button from one of
         // its centre alone.
         panel.GetComponent<RectTransform>()->SetAnchoredPosition({500, 0});
     },
     "the Next Level button is off screen at (1040, 960)"},
    {"Transparent",
     [](GameObject&, GameObject& button, GameObject&) {
         button.GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
     },
     "the Next Level button is invisible at (540, 960)"},
    {"FadedOutPanel",
     [](GameObject& panel, GameObject&, GameObject&) {
         // Fades the parent and leaves the button's own colour alone, so the check has to take the
         // groups above the button into account.
         panel.AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
     },
     "the Next Level button is invisible at (540, 960)"},
    {"PanelScaledToNothing",
     [](GameObject& panel, GameObject&, GameObject&) {
         panel.transform()->SetLocalScale({0, 0, 1});
     },
     "the Next Level button has no size at (540, 960)"},
    {"Covered",
     [](GameObject&, GameObject&, GameObject& canvas) {
         // Added to the canvas after the panel, so it is drawn over it. At 800 by 800 around the
         // screen's centre it hides the whole button.
         GameObject* cover = GameObject::Create("Lost Card", canvas.transform());
         cover->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                   {800, 800});
         cover->AddComponent<engine::Image>();
     },
     "the Next Level button is covered by Lost Card at (540, 960)"},
    {"Hidden", [](GameObject& panel, GameObject&, GameObject&) { panel.SetActive(false); },
     "the Next Level button is not shown"},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class AutoplayButtonTest : public ::testing::TestWithParam<Case> {
protected:
    // Builds a canvas, a panel filling the screen and a button in its middle, which can be pressed
    // as it stands. Each case then spoils one thing, so the reason reported can come from that
    // change alone.
    AutoplayButtonTest() {
        runtime.input().SetScreenSize(1080, 1920);
        runtime.AddSystem<engine::UiSystem>(runtime);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
        panel = Element("Win Panel", canvas, {1080, 1920});
        button = Element("Next Button", panel, {400, 160});
        button->AddComponent<engine::Image>();
        auto* next = button->AddComponent<engine::Button>();
        next->onClick.AddListener(engine::Delegate<>::FromLambda([this] { ++clicks; }, this));
        GameObject* label = Element("Label", button, {300, 100});
        label->AddComponent<engine::Text>()->SetText("Next Level");
        // The label lies over the button's centre, the very point that is tested, so it is kept
        // out of raycasts and cannot be taken for a cover.
        label->GetComponent<engine::Text>()->raycastTarget = false;
    }
    // Anchors and pivot are all at the middle and the offset is zero, so the element sits centred
    // in its parent whatever the two sizes are.
    static GameObject* Element(const char* name, GameObject* parent, glm::vec2 size) {
        GameObject* o = GameObject::Create(name, parent->transform());
        o->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                              size);
        return o;
    }
    void Frame() { runtime.Step(1.0f / 60); }

    // Declared first, so it exists before the constructor's body adds the system and creates the
    // objects. The pointers below are plain references that the fixture does not delete.
    engine::Runtime runtime;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* button = nullptr;
    int clicks = 0;
};

TEST_P(AutoplayButtonTest, PressesOnlyWhatAPlayerCouldPress) {
    const Case& c = GetParam();
    c.arrange(*panel, *button, *canvas);
    // Lets one frame run with the change in place before the button is judged.
    Frame();
    Autoplay player(runtime);
    const auto* next = button->GetComponent<engine::Button>();
    EXPECT_EQ(player.WhyNotPressable(*next), c.why);

    // After a win, a frame at a time, as the game calls it.
    const int frames = static_cast<int>(Autoplay::kWayOnSeconds * 60) + 2;
    // Ends at the first click or failure, whichever comes first. If neither comes, the loop still
    // stops and the checks below fail instead of the test hanging.
    for (int f = 0; f < frames && player.failure().empty() && clicks == 0; ++f) {
        player.PressWayOn(next);
        Frame();
    }
    if (std::string(c.why).empty()) {
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(player.failure(), "");
    } else {
        // Giving up is not enough: the button must also not have been clicked on the way there.
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(player.failure(), std::string(Autoplay::kNoWayOn) + c.why);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, AutoplayButtonTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
