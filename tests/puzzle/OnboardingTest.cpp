/*
 * Checks two tutorial guides: a hand that points at target screws in turn, and a hand that swipes
 * between four markers until a press. Each fixture adds the guide component, fills in its
 * references and only then runs frames, so the guide's first frame finds them set. The tests then
 * drive it with taps on screws, the success event, elapsed time or pointer input, and read the
 * result from the hand's position and from which objects are active.
 */
#include "puzzle/Onboarding.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

// Three targets in a row at x -2, 0 and 2, and a fourth screw below them that is left off the
// guide's list.
class TapGuideTest : public PuzzleWorld {
protected:
    TapGuideTest() {
        for (int i = 0; i < 3; ++i)
            targets.push_back(Screw("Target " + std::to_string(i), {i * 2.0f - 2, 1, 0}));
        other = Screw("Other", {0, -4, 0});
        hand = engine::GameObject::Create("Hand");
        // Hidden at the start, so a visible hand in the tests is the guide's doing.
        hand->SetActive(false);
        caption = engine::GameObject::Create("Caption");
        guide = engine::GameObject::Create("Guide")->AddComponent<OnboradingController>();
        guide->handTransform = hand->transform();
        guide->tutorialText_ = caption->transform();
        for (auto* t : targets)
            guide->tutorialTargetList_.emplace_back(t);
        Settle();
    }
    // Where the hand belongs for a screw: slightly right, above it and nearer the camera, which
    // looks from negative z. A screw at (-2, 1, 0) gives (-1.9, 2.5, -0.4). The tests compare
    // exactly, so a changed offset in the guide must be changed here too.
    glm::vec3 Over(ScrewController* s) const {
        return s->transform()->position() + glm::vec3(0.1f, 1.5f, -0.4f);
    }
    std::vector<ScrewController*> targets;
    ScrewController* other;
    engine::GameObject* hand;
    engine::GameObject* caption;
    OnboradingController* guide;
};

TEST_F(TapGuideTest, TheHandWalksTheTargetsInOrderAndHidesAfterTheLast) {
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(hand->transform()->position(), Over(targets[0]));
    other->OnTouch();  // not a target: nothing moves
    EXPECT_EQ(hand->transform()->position(), Over(targets[0]));
    targets[0]->OnTouch();
    EXPECT_EQ(hand->transform()->position(), Over(targets[1]));
    targets[1]->OnTouch();
    EXPECT_EQ(hand->transform()->position(), Over(targets[2]));
    EXPECT_TRUE(hand->activeSelf());
    targets[2]->OnTouch();
    EXPECT_FALSE(hand->activeSelf());
    // Running out of targets hides the hand alone; the caption stays until the win, as the last
    // test of this fixture shows.
    EXPECT_TRUE(caption->activeSelf());
}

// The early tap still counts: once targets 0 and 1 are tapped none is left, so the hand hides
// instead of moving to the screw already tapped.
TEST_F(TapGuideTest, ALaterTargetFirstLeavesTheHandWhereItIs) {
    targets[2]->OnTouch();
    EXPECT_EQ(hand->transform()->position(), Over(targets[0]));
    targets[0]->OnTouch();
    EXPECT_EQ(hand->transform()->position(), Over(targets[1]));
    targets[1]->OnTouch();
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(TapGuideTest, AWinHidesTheHandAndTheCaption) {
    // The event is raised directly with all three targets untapped, so the hiding can come only
    // from the win.
    GameEventHub::GameSuccessEvent.Invoke();
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(caption->activeSelf());
}

// The hand and the four markers share a parent away from the origin, so local and world
// positions differ.
class SwipeGuideTest : public PuzzleWorld {
protected:
    SwipeGuideTest() {
        engine::GameObject* root = engine::GameObject::Create("Swipe");
        root->transform()->SetPosition({1, 1, -1});
        // Places a marker relative to the shared parent: To X at local (2, 0, 0) stands at world
        // (3, 1, -1).
        auto marker = [&](const char* name, glm::vec3 at) {
            engine::GameObject* go = engine::GameObject::Create(name, root->transform());
            go->transform()->SetLocalPosition(at);
            return go->transform();
        };
        fromX = marker("From X", {-2, 0, 0});
        toX = marker("To X", {2, 0, 0});
        fromY = marker("From Y", {0, -3, 0});
        toY = marker("To Y", {0, 3, 0});
        hand = engine::GameObject::Create("Hand", root->transform());
        hand->SetActive(false);
        guideObject = engine::GameObject::Create("Guide");
        auto* guide = guideObject->AddComponent<SwipteOnboardingController>();
        guide->handTransform = hand->transform();
        guide->fromTransformX = fromX;
        guide->targetTransformX = toX;
        guide->fromTransformY = fromY;
        guide->targetTransformY = toY;
        Step();  // first frame: the hand shows at the end of the first stroke
    }
    engine::Transform *fromX, *toX, *fromY, *toY;
    engine::GameObject* hand;
    engine::GameObject* guideObject;
};

TEST_F(SwipeGuideTest, TheSwipeLoopsForwardsAndBackwards) {
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(hand->transform()->position(), toX->position());
    // 4 s forwards through the four markers, then back again, and on.
    struct Moment {
        float at;
        engine::Transform* marker;
    };
    // The pattern repeats every 8 s: four strokes forwards, four back to To X, where it began. So
    // 10 s matches 2 s and 12 s matches 4 s, which shows that the second round runs forwards
    // again.
    const Moment moments[] = {{1, fromX}, {2, toX},   {3, toY}, {4, fromY}, {5, toY},
                              {6, toX},   {7, fromX}, {8, toX}, {10, toX},  {12, fromY}};
    float now = 0;
    for (const Moment& m : moments) {
        // The table holds times since the start, so each wait covers just the gap: from 8 to 10 it
        // is 2 s.
        Wait(m.at - now);
        now = m.at;
        EXPECT_NEAR(glm::length(hand->transform()->localPosition() - m.marker->localPosition()),
                    0.0f, 0.01f)
            << "at " << m.at << " s, expected " << m.marker->gameObject()->name();
    }
    EXPECT_TRUE(guideObject->activeSelf());
}

TEST_F(SwipeGuideTest, TheFirstPressAnywhereEndsIt) {
    struct Case {
        const char* what;
        std::function<void(engine::Input&)> play;
        bool ends;
    };
    // All cases share one guide, so the order counts: the press that ends it switches its object
    // off and must come last.
    const Case cases[] = {
        {"a move",
         [](engine::Input& in) {
             in.PointerMove({10, 10});
         },
         false},
        {"a secondary press",
         [](engine::Input& in) {
             in.PointerDown({10, 10}, 1);
         },
         false},
        {"a press far from everything",
         [](engine::Input& in) {
             in.PointerDown({3, 1900});
         },
         true},
    };
    for (const Case& c : cases) {
        c.play(runtime.input());
        Step();
        EXPECT_EQ(!guideObject->activeSelf(), c.ends) << c.what;
    }
}

}  // namespace
}  // namespace puzzletest
