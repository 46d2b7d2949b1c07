// The won panel: one success picture per enable, the confetti a quarter second later, and the
// enable callbacks bound in a content file.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/ui/UiContent.h"
#include "ui/WinPanelView.h"

using engine::GameObject;
using engine::LogLevel;
using engine::ParticleSystem;
using engine::Ref;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// A quarter second at 60 frames per second is 0.25 * 60 = 15 frames. The float quotient can land
// just under the whole number, where a plain cast would give 14, so it is rounded first.
const int kConfettiFrames = static_cast<int>(std::lround(WinPanelView::kConfettiDelay / kDt));

class WinPanelViewTest : public ::testing::Test {
protected:
    // A fixed seed makes the sequence of picks the same on each run.
    WinPanelViewTest() { engine::Random::InitState(7); }

    // A panel, built inactive, with `emojis` pictures (all active, so the panel must hide
    // them) and two confetti systems that wait to be played.
    WinPanelView* Make(int emojis) {
        GameObject* object = GameObject::Create("Won");
        // Inactive before the component is added, so the panel's enable waits until a test calls
        // Enable, with both lists filled by then.
        object->SetActive(false);
        panel = object->AddComponent<WinPanelView>();
        for (int i = 0; i < emojis; ++i)
            panel->successEmojis.emplace_back(GameObject::Create("Emoji" + std::to_string(i)));
        for (int i = 0; i < 2; ++i) {
            GameObject* holder = GameObject::Create("Confetti" + std::to_string(i));
            // The holder stays inactive until playOnAwake is cleared; activating it with the flag
            // still set could start the system, and PlayingConfetti would count it too early.
            holder->SetActive(false);
            auto* confetti = holder->AddComponent<ParticleSystem>();
            confetti->playOnAwake = false;
            holder->SetActive(true);
            panel->confettiList.emplace_back(confetti);
        }
        return panel;
    }
    void Enable() {
        // Switching off first makes the next line a real activation even when the panel is already
        // showing.
        panel->gameObject()->SetActive(false);
        panel->gameObject()->SetActive(true);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(kDt);
    }
    // Returns slot indices into successEmojis, passing over null and destroyed entries, so an
    // index still matches its slot when the list has gaps.
    std::vector<int> ActiveEmojis() const {
        std::vector<int> active;
        for (size_t i = 0; i < panel->successEmojis.size(); ++i)
            if (panel->successEmojis[i] && panel->successEmojis[i]->activeSelf())
                active.push_back(static_cast<int>(i));
        return active;
    }
    int PlayingConfetti() const {
        int playing = 0;
        for (const Ref<ParticleSystem>& confetti : panel->confettiList)
            playing += confetti && confetti->isPlaying();
        return playing;
    }

    // Members are built in this order and destroyed in reverse, so the log capture outlives the
    // runtime and also takes in messages from its teardown.
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    WinPanelView* panel = nullptr;
};

TEST_F(WinPanelViewTest, EachEnableShowsExactlyOneSuccessPictureAndAllGetTheirTurn) {
    Make(3);
    std::set<int> seen;
    // With three equally likely pictures, the chance that 30 independent picks miss one is about 3
    // * (2/3)^30, or 0.002 percent.
    for (int round = 0; round < 30; ++round) {
        Enable();
        std::vector<int> active = ActiveEmojis();
        ASSERT_EQ(active.size(), 1u) << "round " << round;
        seen.insert(active[0]);
        Run(1);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(WinPanelViewTest, ConfettiStartsAQuarterSecondAfterTheEnableAndNotBefore) {
    Make(3);
    // These frames pass while the panel is still inactive, so a delay counted from the start of
    // the runtime instead of from the enable would fail the check below.
    Run(5);
    Enable();
    Run(kConfettiFrames - 1);
    EXPECT_EQ(PlayingConfetti(), 0);
    // Goes from frame 14 to frame 16, one past the nominal 15, because summed float frame times
    // may reach the delay a frame late.
    Run(2);
    EXPECT_EQ(PlayingConfetti(), 2);
}

TEST_F(WinPanelViewTest, TheConfettiComesOncePerEnable) {
    Make(1);
    Enable();
    Run(kConfettiFrames + 1);
    // Stopping both systems by hand means that any system found playing later must have been
    // started again.
    for (const Ref<ParticleSystem>& confetti : panel->confettiList)
        confetti->Stop(true);
    Run(kConfettiFrames * 4);
    EXPECT_EQ(PlayingConfetti(), 0);  // nothing scheduled twice
    Enable();
    Run(kConfettiFrames + 1);
    EXPECT_EQ(PlayingConfetti(), 2);
}

TEST_F(WinPanelViewTest, NoPicturesShowsNoneButTheConfettiStillComes) {
    Make(0);
    Enable();
    Run(kConfettiFrames + 1);
    EXPECT_EQ(PlayingConfetti(), 2);
    EXPECT_EQ(log->Count(LogLevel::Warning) + log->Count(LogLevel::Error), 0u);
}

TEST_F(WinPanelViewTest, EmptySlotsAreSkipped) {
    Make(2);
    GameObject* gone = panel->successEmojis[1].Get();
    engine::DestroyImmediate(gone);
    // The slots are now null, a live picture and a destroyed one, so both kinds of empty reference
    // are met and at most one picture can show.
    panel->successEmojis.insert(panel->successEmojis.begin(), nullptr);
    // Leaves a dead entry ahead of the live one, so the panel must get past it to start the
    // remaining system, hence the count of 1 below.
    engine::DestroyImmediate(panel->confettiList[0]->gameObject());
    for (int round = 0; round < 10; ++round) {
        Enable();
        EXPECT_LE(ActiveEmojis().size(), 1u);
    }
    Run(kConfettiFrames + 1);
    EXPECT_EQ(PlayingConfetti(), 1);
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

// The file binds the enable event to a component's method and to a picture's SetActive(true);
// raised before the pick, that picture is hidden again unless it is the one picked.
TEST(WinPanelViewContentTest, EnableEventBoundInAFileFiresBeforeThePick) {
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    engine::Random::InitState(3);
    uitest::UiContent content;
    GameObject* root = content.Build("Won.json", R"({"kind": "template", "objects": [
      {"id": "won", "name": "Won", "active": false, "components": [
        {"type": "WinPanelView",
         "successEmojis": [{"ref": "a"}, {"ref": "b"}, {"ref": "c"}],
         "onEnableEvent": [
           {"target": {"ref": "won", "component": "CallCounter"}, "method": "Count"},
           {"target": {"ref": "a"}, "method": "SetActive", "argument": true}]},
        {"type": "CallCounter"}],
       "children": [{"id": "a", "name": "A", "active": false},
                    {"id": "b", "name": "B", "active": false},
                    {"id": "c", "name": "C", "active": false}]}]})");
    ASSERT_NE(root, nullptr);
    auto* counter = root->GetComponent<uitest::CallCounter>();
    std::set<std::string> picked;
    for (int round = 1; round <= 12; ++round) {
        root->SetActive(true);
        // No frame is stepped in this loop, so the event must fire inside SetActive itself, once
        // per activation.
        EXPECT_EQ(counter->calls, round);
        int active = 0;
        for (const char* name : {"A", "B", "C"}) {
            if (!uitest::Find(root, name)->activeSelf()) continue;
            ++active;
            picked.insert(name);
        }
        // Were the event raised after the pick, "A" would be on beside a picked "B" or "C" and the
        // count would be 2.
        EXPECT_EQ(active, 1) << "round " << round;
        root->SetActive(false);
    }
    EXPECT_GT(picked.size(), 1u);  // "A" was not simply left on by the event
}

}  // namespace
