// One pick of the press a frame, read by the board's taps and the mouse-event calls alike: a
// button drawn over a screw takes the press from both, and however many readers a frame has,
// the screen layers are asked once.
#include "engine/collision/MouseEvents.h"
#include "engine/collision/PressPick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

// Above every other layer, it takes nothing and counts how often the picker asks it.
class CountingLayer final : public engine::RuntimeSystem, public engine::ScreenLayer {
public:
    int ScreenOrder() const override { return 1000; }
    bool PressTargetAt(glm::vec2, engine::ScreenHit&) override {
        ++asked;
        return false;
    }
    int asked = 0;
};

class PressLog : public engine::Behaviour, public engine::MouseEventReceiver {
public:
    void OnMouseDown() override { ++downs; }
    void OnMouseUp() override { ++ups; }
    int downs = 0;
    int ups = 0;
};

class PressPickTest : public PuzzleWorld {
protected:
    PressPickTest() {
        // The game's order: the interface, then the mouse-event calls, then the board.
        runtime.AddSystem<engine::UiSystem>(runtime);
        layer = &runtime.AddSystem<CountingLayer>();
        engine::MouseEvents::Of(runtime);
        AddInput();
        screw = Screw("Screw", {0, 0, 0});
        presses = screw->gameObject()->AddComponent<PressLog>();
        Settle();
    }

    // A button over the middle of the screen, where the screw shows.
    void CoverTheScrew() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("Button", canvas->transform());
        go->AddComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                       {0, 0}, {400, 400});
        go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<engine::Button>();
        button->onClick.AddListener(engine::Delegate<>::FromLambda([this] { ++clicks; }, &clicks));
        Step();
    }

    CountingLayer* layer = nullptr;
    ScrewController* screw = nullptr;
    PressLog* presses = nullptr;
    int clicks = 0;
};

TEST_F(PressPickTest, AButtonOverAScrewTakesThePressFromTheBoardAndTheObjectBehind) {
    CoverTheScrew();
    const glm::vec2 at = ScreenPointOf(screw->gameObject());
    runtime.input().PointerDown(at);
    Step();
    runtime.input().PointerUp(at);
    Step();
    EXPECT_EQ(clicks, 1) << "the button is there to be pressed";
    EXPECT_FALSE(screw->Unscrewing());
    EXPECT_EQ(presses->downs, 0);
    EXPECT_EQ(presses->ups, 0);
}

TEST_F(PressPickTest, WithNothingOverItTheScrewHearsBothOfOnePick) {
    TapObject(screw);
    EXPECT_TRUE(screw->Unscrewing());
    EXPECT_EQ(presses->downs, 1);
    EXPECT_EQ(presses->ups, 1);
}

// Before, the board's press, its release and the mouse-event press each asked the picker.
TEST_F(PressPickTest, EachFrameWithAnEdgeIsPickedOnceAndOthersNotAtAll) {
    CoverTheScrew();  // one more reader of the pointer, the interface itself
    const glm::vec2 at = ScreenPointOf(screw->gameObject());
    struct Gesture {
        const char* what;
        std::function<void(engine::Input&)> play;
        int asked;
    };
    const Gesture gestures[] = {
        {"press and release in one frame",
         [&](engine::Input& in) {
             in.PointerDown(at);
             in.PointerUp(at);
         },
         1},
        {"a press", [&](engine::Input& in) { in.PointerDown(at); }, 1},
        {"held and moved", [&](engine::Input& in) { in.PointerMove(at + glm::vec2(5, 0)); }, 0},
        {"the release", [&](engine::Input& in) { in.PointerUp(at); }, 1},
        {"nothing", [](engine::Input&) {}, 0},
    };
    for (const Gesture& g : gestures) {
        layer->asked = 0;
        g.play(runtime.input());
        Step();
        EXPECT_EQ(layer->asked, g.asked) << g.what;
    }
}

}  // namespace
}  // namespace puzzletest
