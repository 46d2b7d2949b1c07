#include <cctype>
#include <glm/gtc/quaternion.hpp>
#include <ostream>

#include "engine/tween/TweenSystem.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

using D = FrontChecker::DirectionEnum;

TileSpec Spec(glm::vec3 position, glm::vec3 size) {
    TileSpec desc;
    desc.position = position;
    desc.size = size;
    return desc;
}

// gtest names take letters, digits and underscores: "while it waits" reads while_it_waits.
std::string CaseName(const char* what) {
    std::string name;
    for (const char* c = what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

class ScrewTest : public PuzzleWorld {};

// A screw S pins a small tile T; a plank B lies over S (found by S's own ray check, wired as
// the content wires it) and is pinned by a screw S2 at its far end.
class BlockedScrew : public PuzzleWorld {
protected:
    BlockedScrew() {
        AddHaptics();
        t = Tile("T", Spec({0, 0, 0}, {1, 1, 0.25f}));
        b = Tile("B", Spec({1.5f, 0, -0.5f}, {4, 0.9f, 0.25f}));
        s = Screw("S", {0, 0, 0});
        s2 = Screw("S2", {3, 0, -0.5f});
        engine::GameObject* eye = engine::GameObject::Create("Checker", s->transform());
        auto* checker = eye->AddComponent<FrontChecker>();
        checker->direction = D::Up;  // the screw's axis, toward the camera
        checker->numberOfRays = 1;
        checker->rayMainOffset_ = {0, 0.02f, 0};
        checker->layerMask_ = kTileMask;
        checker->onHitEvent.AddListener(s, &ScrewController::AddBlockerTile);
        Settle();
    }
    TileController* t;
    TileController* b;
    ScrewController* s;
    ScrewController* s2;
};

// The tap's answer (a twist, a haptic, a sound) is the blocked-tap tests'; here, that the
// board does not change and no one is told.
TEST_F(BlockedScrew, ABlockedTapTakesNothingOutAndTellsNoOne) {
    ASSERT_EQ(s->Blockers().size(), 1u);
    ASSERT_EQ(s->Blockers()[0].Get(), b);
    ASSERT_EQ(s->PinnedTiles().size(), 1u);
    ClickLog clicks;
    RemovalLog removals;
    const glm::vec3 before = s->transform()->localPosition();

    s->OnTouch();
    Wait(1.0f);

    EXPECT_EQ(HapticCount(), 0) << "the settings here know only the accepted tap's haptic";
    EXPECT_TRUE(clicks.screws.empty());
    EXPECT_TRUE(removals.entries.empty());
    EXPECT_EQ(s->transform()->localPosition(), before);
    for (const auto& collider : s->colliders_)
        EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(s->Unscrewing());
    EXPECT_EQ(t->Screws().size(), 1u);
    EXPECT_FALSE(t->IsRemoved());
}

// The one answer the tap, the autoplay and the level analysis share.
TEST_F(BlockedScrew, CanComeOutOnlyOnceItsWayIsClearAndOnlyOnce) {
    EXPECT_FALSE(s->CanComeOut()) << "B is in the way";
    EXPECT_TRUE(s2->CanComeOut());
    auto onlyBLeft = [&](const TileController& tile) { return &tile == b; };
    EXPECT_TRUE(s->CanComeOut(onlyBLeft)) << "on a board where B has gone";
    EXPECT_FALSE(s->CanComeOut([](const TileController&) { return false; }));

    s2->OnTouch();
    EXPECT_FALSE(s2->CanComeOut()) << "already coming out";
    EXPECT_TRUE(s->CanComeOut()) << "B announced its removal";
}

TEST_F(BlockedScrew, ASecondTapOnAScrewComingOutDoesNothing) {
    ClickLog clicks;
    s2->OnTouch();
    Wait(0.25f);
    const glm::vec3 during = s2->transform()->localPosition();
    s2->OnTouch();
    EXPECT_EQ(clicks.screws.size(), 1u);
    EXPECT_EQ(HapticCount(), 1);
    Step();
    EXPECT_GT(glm::length(s2->transform()->localPosition() - during), 0.0f)
        << "the first animation goes on";
}

// The blocker has raised its removal once S2 is out; from then on it no longer blocks,
// whether it is still waiting, already sliding, or even listed again.
struct LeavingCase {
    const char* what;
    float tapAfter;      // seconds after S2 came out
    bool reportedAgain;  // the blocker is reported to S once more after it left
};

void PrintTo(const LeavingCase& c, std::ostream* out) {
    *out << c.what;
}

class LeavingBlocker : public BlockedScrew, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingBlocker, NoLongerBlocks) {
    ClickLog clicks;
    s2->OnTouch();
    ASSERT_TRUE(b->IsRemoved());
    Wait(GetParam().tapAfter);
    if (GetParam().reportedAgain) s->AddBlockerTile(b);
    ASSERT_FALSE(Gone(engine::Ref<engine::GameObject>(b->gameObject())));
    s->OnTouch();
    ASSERT_EQ(clicks.screws.size(), 2u);
    EXPECT_EQ(clicks.screws[1], s);
    EXPECT_TRUE(t->IsRemoved());  // T's only screw is out
}

INSTANTIATE_TEST_SUITE_P(Screw, LeavingBlocker,
                         ::testing::Values(LeavingCase{"same frame", 0.0f, false},
                                           LeavingCase{"while it waits", 0.5f, false},
                                           LeavingCase{"while it slides", 1.2f, false},
                                           LeavingCase{"listed again after it left", 0.5f, true}),
                         [](const auto& info) { return CaseName(info.param.what); });

// A ray check that runs before the screw's first contact lists T as a blocker; the contact
// then pins it too, and a tile cannot leave while a screw pins it: the screw is stuck.
TEST_F(ScrewTest, ABlockerReportedBeforeItsContactBlocksForGood) {
    ClickLog clicks;
    TileController* t = Tile("T");
    ScrewController* s = Screw("S", {0, 0, 0});
    s->AddBlockerTile(t);
    Settle();
    ASSERT_EQ(s->Blockers().size(), 1u);
    ASSERT_EQ(s->PinnedTiles().size(), 1u);
    s->OnTouch();
    Wait(3.0f);
    EXPECT_TRUE(clicks.screws.empty());
    EXPECT_FALSE(t->IsRemoved());
}

TEST_F(ScrewTest, AReportOfAnAlreadyPinnedTileIsIgnored) {
    ClickLog clicks;
    TileController* t = Tile("T");
    ScrewController* s = Screw("S", {0, 0, 0});
    Settle();
    s->AddBlockerTile(t);
    EXPECT_TRUE(s->Blockers().empty());
    s->OnTouch();
    EXPECT_EQ(clicks.screws.size(), 1u);
    EXPECT_TRUE(t->IsRemoved());
}

// One tile lies under the screw from the start, the other slides in beneath it a few frames
// later: the screw tells them in the order it first touched them, not the order they were made.
TEST_F(ScrewTest, PinnedTilesAreToldInTheOrderFirstTouched) {
    for (bool upperFirst : {true, false}) {
        RemovalLog removals;
        TileController* upper = Tile("Upper", Spec({20, 0, 0}, {1, 1, 0.25f}));
        TileController* lower = Tile("Lower", Spec({20, 0, 0.3f}, {1, 1, 0.25f}));
        TileController* early = upperFirst ? upper : lower;
        TileController* late = upperFirst ? lower : upper;
        early->transform()->SetPosition({0, 0, early->transform()->position().z});
        ScrewController* s = Screw("S", {0, 0, 0});
        Wait(0.1f);
        late->transform()->SetPosition({0, 0, late->transform()->position().z});
        Settle();
        ASSERT_EQ(s->PinnedTiles().size(), 2u);
        s->OnTouch();
        EXPECT_EQ(removals.Names(), (std::vector<std::string>{early->name(), late->name()}));
        Wait(3.0f);  // everything gone before the next round
    }
}

struct WindowCase {
    const char* what;
    float timeScale;
    float arriveAfter;  // real seconds after the screw was made
    bool pinned;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.what;
}

class ContactWindow : public PuzzleWorld, public ::testing::WithParamInterface<WindowCase> {};

// The window is 0.2 s of real time: a slowed game does not keep it open.
TEST_P(ContactWindow, PinsOnlyWhatItTouchesInTime) {
    const WindowCase& c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    TileController* t = Tile("T", Spec({20, 0, 0}, {1, 1, 0.25f}));
    ScrewController* s = Screw("S", {0, 0, 0});
    Wait(c.arriveAfter);
    t->transform()->SetPosition({0, 0, 0});
    Wait(0.5f);
    EXPECT_TRUE(s->ContactWindowClosed());
    EXPECT_EQ(s->PinnedTiles().size(), c.pinned ? 1u : 0u) << c.what;
    EXPECT_EQ(t->Screws().size(), c.pinned ? 1u : 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Screw, ContactWindow,
                         ::testing::Values(WindowCase{"from the start", 1.0f, 0.0f, true},
                                           WindowCase{"within the window", 1.0f, 0.1f, true},
                                           WindowCase{"after the window", 1.0f, 0.25f, false},
                                           WindowCase{"slowed, from the start", 0.25f, 0.0f, true},
                                           WindowCase{"slowed, after 0.2 s real", 0.25f, 0.25f,
                                                      false}),
                         [](const auto& info) { return CaseName(info.param.what); });

// The screw sits under a parent turned a quarter about y: it comes out along its own axis in
// its parent's space, in five turns of its model, and is gone after 2.7 s.
TEST_F(ScrewTest, AnAcceptedTapFollowsTheTimeline) {
    AddHaptics();
    ClickLog clicks;
    engine::GameObject* parent = engine::GameObject::Create("Layer");
    parent->transform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    ScrewController* s = Screw("S", {0, 0, 0});
    s->transform()->SetParent(parent->transform(), false);
    const glm::vec3 p{1, 2, 0};
    s->transform()->SetLocalPosition(p);
    const glm::vec3 axis = s->transform()->localRotation() * glm::vec3(0, 1, 0);
    engine::Ref<engine::GameObject> screw(s->gameObject());
    engine::Transform* model = s->model.Get();
    Settle();

    s->OnTouch();
    EXPECT_EQ(HapticCount(), 1);
    EXPECT_EQ(clicks.screws, std::vector<ScrewController*>{s});
    for (const auto& collider : s->colliders_)
        EXPECT_FALSE(collider->enabled());

    struct Moment {
        float at;
        float along;     // distance from P along the axis; < 0: do not look
        float modelCos;  // |w| of the model's rotation: 1 whole turns, 0 half turns
    };
    const Moment moments[] = {
        {1.0f / 60.0f, -1, 0.8660254f},  // a sixth of a turn
        {0.05f, -1, 0.0f},               // half a turn
        {0.1f, -1, 1.0f},                // one turn
        {0.25f, 0.375f, 0.0f},           // the lift eases out
        {0.5f, 0.5f, 1.0f},
        {2.5f, 10.0f, -1},
    };
    float now = 0;
    for (const Moment& m : moments) {
        Wait(m.at - now);
        now = m.at;
        ASSERT_TRUE(screw) << m.at;
        if (m.along >= 0) {
            glm::vec3 expected = p + m.along * axis;
            glm::vec3 got = s->transform()->localPosition();
            EXPECT_NEAR(glm::length(got - expected), 0.0f, 1e-3f) << m.at;
        }
        if (m.modelCos >= 0) {
            glm::quat q = model->localRotation();
            EXPECT_NEAR(std::abs(q.w), m.modelCos, 1e-3f) << m.at;
            EXPECT_NEAR(glm::length(q * glm::vec3(0, 1, 0) - glm::vec3(0, 1, 0)), 0.0f, 1e-4f)
                << "the model turns about its own y axis";
        }
    }
    Wait(2.68f - now);
    ASSERT_TRUE(screw);
    EXPECT_GT(s->transform()->localScale().x, 0.0f);
    EXPECT_LT(s->transform()->localScale().x, 0.25f);
    Wait(0.07f);
    EXPECT_FALSE(screw);
    EXPECT_EQ(clicks.screws.size(), 1u);
}

}  // namespace
}  // namespace puzzletest
