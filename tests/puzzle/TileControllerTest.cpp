/*
 * Follows tiles from being held, by screws or by blocking tiles, through their removal event to
 * the slide and their destruction. A removal is decided at once inside the call that triggers it,
 * so the tests read IsRemoved and the event logs straight after OnTouch or RemoveScrew; delay,
 * slide and destruction need frames and come after Wait. Pins come from contacts and need Settle
 * first, while blockers are listed by hand. The last test leaves the board aside and checks the
 * range of moveSpeed when a template loads.
 */
#include <glm/gtc/quaternion.hpp>
#include <map>

#include "engine/content/AssetDatabase.h"
#include "puzzle/PuzzleTypes.h"
#include "puzzle/RayDirectionActivator.h"
#include "tests/puzzle/PuzzleFixture.h"
#include "tests/services/sdk/ScratchDir.h"

namespace puzzletest {
namespace {

using D = FrontChecker::DirectionEnum;

class TileTest : public PuzzleWorld {
protected:
    // A tile pinned by a screw of its own, both far from everything else.
    TileController* Pinned(const std::string& name, float x, ScrewController** screw) {
        // The tile is not pinned yet on return: the screw takes hold by contact in the frames that
        // follow, so callers run Settle before they tap.
        TileSpec desc;
        desc.position = {x, 0, 0};
        desc.size = {1, 1, 0.25f};
        TileController* tile = Tile(name, desc);
        *screw = Screw("Screw " + name, {x, 0, 0});
        return tile;
    }
    // At y = 5 it lies out of reach of the screws, which the tests put at y = 0; only blockers
    // listed by hand can hold it.
    TileController* Loose(const std::string& name, float x) {
        TileSpec desc;
        desc.position = {x, 5, 0};
        desc.size = {1, 1, 0.25f};
        return Tile(name, desc);
    }
};

// Each freed tile raises its event from inside the previous one's: a listener placed after
// every tile hears the innermost first.
TEST_F(TileTest, AChainFreesEveryTileInOneFrameWithNestedEvents) {
    RemovalLog outer;  // subscribed before the tiles
    ScrewController* screw;
    TileController* a = Pinned("A", 0, &screw);
    TileController* b = Loose("B", 3);
    TileController* c = Loose("C", 6);
    TileController* d = Loose("D", 9);
    b->AddBlockerTile(a);
    c->AddBlockerTile(b);
    d->AddBlockerTile(c);
    RemovalLog inner;  // subscribed after them
    Settle();

    screw->OnTouch();
    // A's dispatch reaches outer, then B, which leaves and raises its own event before A's
    // dispatch goes on to inner. The same happens for C and D, so D's dispatch is the first to get
    // as far as inner, and the others follow as the calls return.
    EXPECT_EQ(outer.Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(inner.Names(), (std::vector<std::string>{"D", "C", "B", "A"}));
    for (auto* t : {a, b, c, d})
        EXPECT_TRUE(t->IsRemoved()) << t->name();

    // All four wait out the same delay from the same frame, and slide in step.
    std::vector<glm::vec3> start;
    for (auto* t : {a, b, c, d})
        start.push_back(t->transform()->localPosition());
    // Still inside the 1 s delay. The next wait ends at 1.15 s, 0.15 s into the slide; the motion
    // is eased, so the tiles are compared with each other and not with speed times time.
    Wait(0.95f);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(start[i],
                  (std::vector<TileController*>{a, b, c, d})[i]->transform()->localPosition());
    Wait(0.2f);
    float moved = a->transform()->localPosition().x - start[0].x;
    EXPECT_GT(moved, 0.0f);
    size_t i = 0;
    for (auto* t : {a, b, c, d})
        EXPECT_NEAR(t->transform()->localPosition().x - start[i++].x, moved, 1e-5f) << t->name();
}

TEST_F(TileTest, ATileWithTwoBlockersLeavesOnlyAfterBoth) {
    for (bool firstA : {true, false}) {
        ScrewController *sa, *sb;
        TileController* a = Pinned("A", 0, &sa);
        TileController* b = Pinned("B", 3, &sb);
        TileController* t = Loose("T", 6);
        t->AddBlockerTile(a);
        t->AddBlockerTile(b);
        Settle();
        (firstA ? sa : sb)->OnTouch();
        EXPECT_FALSE(t->IsRemoved()) << "one blocker left, A first: " << firstA;
        (firstA ? sb : sa)->OnTouch();
        EXPECT_TRUE(t->IsRemoved()) << "both left, A first: " << firstA;
        EXPECT_TRUE(t->Blockers().empty());
        // Clears the spot for the second round, which builds at the same places: a tile is gone
        // about 2.2 s after its release (1 s delay, 10 units at 10 per second, 0.2 s more), a
        // screw after 2.7 s.
        Wait(3.0f);
    }
}

// The answer the removal check and the level analysis share: on the live board, and on a
// board some moves ahead.
TEST_F(TileTest, CanLeaveOnceUnpinnedAndUnblocked) {
    ScrewController* screw;
    TileController* a = Pinned("A", 0, &screw);
    TileController* t = Loose("T", 3);
    t->AddBlockerTile(a);
    Settle();
    // CanLeave takes two questions: whether to count a screw as out, and whether to count a
    // blocking tile as gone. Generic lambdas fit both. Without arguments it reads the live board.
    auto none = [](const auto&) { return false; };
    auto all = [](const auto&) { return true; };
    EXPECT_FALSE(a->CanLeave()) << "pinned";
    EXPECT_FALSE(t->CanLeave()) << "blocked by A";
    EXPECT_TRUE(a->CanLeave(all, none)) << "once its screw is out";
    EXPECT_FALSE(t->CanLeave(all, none)) << "A is still there";
    EXPECT_TRUE(t->CanLeave(none, [&](const TileController& x) { return &x == a; }));

    screw->OnTouch();
    EXPECT_TRUE(a->IsRemoved());
    // T has itself left by now, inside A's event, and the answer is still true: CanLeave tells
    // whether anything holds the tile, not whether it is still on the board.
    EXPECT_TRUE(t->CanLeave());
}

// Nothing at start frees a tile: only a screw coming out or a blocker leaving makes it look.
TEST_F(TileTest, ATileLooksAgainOnlyWhenToldSo) {
    struct Case {
        const char* what;
        std::function<void(TileController* t, TileController* other)> then;
        bool leaves;
    };
    const Case cases[] = {
        {"no screws, no blockers, left alone", [](TileController*, TileController*) {}, false},
        {"an unlisted screw comes out: it looks again",
         [](TileController* t, TileController*) { t->RemoveScrew(nullptr); }, true},
        {"a blocker that is still held",
         [](TileController* t, TileController* other) {
             // The other tile has no screw, but nothing has told it to look, so it has not left
             // and still holds T.
             t->AddBlockerTile(other);
             t->RemoveScrew(nullptr);
         },
         false},
        {"a blocker listed after it started to leave",
         [](TileController* t, TileController* other) {
             // With nothing holding it, the other tile leaves within this call, before T lists it.
             other->RemoveScrew(nullptr);
             t->AddBlockerTile(other);
             t->RemoveScrew(nullptr);
         },
         true},
        {"itself and nothing as blockers",
         [](TileController* t, TileController*) {
             // Neither entry may count as a blocker: a tile waiting for itself could never leave.
             t->AddBlockerTile(t);
             t->AddBlockerTile(nullptr);
             t->RemoveScrew(nullptr);
         },
         true},
    };
    float x = 0;
    for (const Case& c : cases) {
        TileController* t = Loose(std::string("T ") + c.what, x);
        TileController* other = Loose(std::string("O ") + c.what, x + 2);
        x += 5;
        // Far longer than the 1 s delay, so a tile that freed itself at the start would show here.
        Wait(5.0f);
        EXPECT_FALSE(t->IsRemoved()) << c.what;
        c.then(t, other);
        EXPECT_EQ(t->IsRemoved(), c.leaves) << c.what;
    }
}

TEST_F(TileTest, AtSpeedFiveWithTheDefaultDelayTheTileIsGone3Point2SecondsLater) {
    ScrewController* screw;
    TileController* t = Pinned("T", 0, &screw);
    t->moveSpeed = 5.0f;
    // The Ref turns false once the object is destroyed; t would be left dangling, so the end is
    // checked through this.
    engine::Ref<engine::GameObject> tile(t->gameObject());
    Settle();
    const glm::vec3 start = t->transform()->localPosition();
    screw->OnTouch();
    // The timeline at speed 5: 1 s of delay, then 10 units in 2 s. At 2 s the slide is halfway in
    // time and, with its ease, in distance; it ends at 3 s. The tile still exists at 3.15 s and is
    // gone at 3.25 s.
    Wait(1.0f);
    EXPECT_EQ(t->transform()->localPosition(), start);  // waiting
    Wait(1.0f);
    EXPECT_NEAR(t->transform()->localPosition().x - start.x, 5.0f, 1e-3f);  // eased, halfway
    Wait(1.0f);
    EXPECT_NEAR(t->transform()->localPosition().x - start.x, 10.0f, 1e-3f);
    Wait(0.15f);
    EXPECT_TRUE(tile);
    Wait(0.1f);
    EXPECT_FALSE(tile);
}

// The tile lies in a turned layer and is itself turned: it slides in its own axes, expressed
// in its parent's space, and shows the arrow of its direction.
TEST_F(TileTest, EachDirectionSlidesAlongItsAxisAndShowsItsArrow) {
    struct Case {
        D direction;
        glm::vec3 axis;
        const char* arrow;
    };
    const Case cases[] = {
        {D::Up, {0, 1, 0}, "Up"},        {D::Down, {0, -1, 0}, "Down"},
        {D::Left, {-1, 0, 0}, "Left"},   {D::Right, {1, 0, 0}, "Right"},
        {D::Forward, {0, 0, 1}, "Down"}, {D::Backward, {0, 0, -1}, "Up"},
    };
    engine::GameObject* layer = engine::GameObject::Create("Layer");
    layer->transform()->SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("Tile", layer->transform());
        // Speed, direction and the four markers must be set before activation: the arrow is
        // checked right after SetActive(true), with no frame between.
        go->SetActive(false);
        go->transform()->SetLocalPosition({1, 2, 3});
        go->transform()->SetLocalRotation(turn);
        auto* tile = go->AddComponent<TileController>();
        tile->moveDirection = c.direction;
        tile->moveSpeed = 10.0f;
        tile->movementDelay = 0.0f;
        auto* arrows = go->AddComponent<RayDirectionActivator>();
        std::map<std::string, engine::GameObject*> markers;
        for (const char* name : {"Up", "Down", "Left", "Right"})
            markers[name] = engine::GameObject::Create(name, go->transform());
        arrows->rayDirectionUp_ = markers["Up"];
        arrows->rayDirectionDown_ = markers["Down"];
        arrows->rayDirectionLeft_ = markers["Left"];
        arrows->rayDirectionRight_ = markers["Right"];
        go->SetActive(true);
        for (const auto& [name, marker] : markers)
            EXPECT_EQ(marker->activeSelf(), name == c.arrow) << c.arrow << " for " << name;

        tile->RemoveScrew(nullptr);  // nothing holds it
        Wait(1.0f);                  // 10 units at 10 per second
        // The layer's 30 degrees do not enter, since localPosition is in the layer's space.
        // Forward, for example, is (0, 0, 1), which the tile's own turn makes (0, -1, 0), so it
        // ends at (1, -8, 3).
        glm::vec3 expected = glm::vec3(1, 2, 3) + 10.0f * (turn * c.axis);
        EXPECT_NEAR(glm::length(go->transform()->localPosition() - expected), 0.0f, 1e-3f)
            << static_cast<int>(c.direction);
        Wait(0.5f);
    }
}

TEST_F(TileTest, TheEventIsRaisedWhileTheTileStillReadsNotRemoved) {
    RemovalLog removals;
    ScrewController* screw;
    TileController* t = Pinned("T", 0, &screw);
    Settle();
    screw->OnTouch();
    ASSERT_EQ(removals.entries.size(), 1u);
    // A listener has to go by the event itself: asking the tile at that moment still gives false,
    // and the flag is set by the time OnTouch returns.
    EXPECT_FALSE(removals.entries[0].isRemovedDuringEvent);
    EXPECT_TRUE(t->IsRemoved());
}

// A slide speed that would never finish is the file's error, at its place, when it loads.
TEST(TileSpeedTest, ASpeedOfZeroIsAnErrorOfTheFileThatGivesIt) {
    // The types must be registered before the load, which checks the field against its range. At
    // the lower limit of 0.001 a slide of 10 units would still end, after 10000 s.
    RegisterPuzzleContentTypes();
    Vellmark::Sdk::Testing::ScratchDir dir;
    Vellmark::Sdk::Testing::WriteBytes(dir / "Plank.json", R"({"kind": "template", "objects": [
        {"name": "Plank", "components": [{"type": "TileController", "moveSpeed": 0}]}]})");
    engine::Runtime runtime;
    engine::content::AssetDatabase assets(dir.Path());
    std::vector<engine::content::Error> errors;
    EXPECT_FALSE(assets.Load<engine::content::Template>("Plank.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(),
              "Plank.json: /objects/0/components/0/moveSpeed: 'moveSpeed' lies in 0.001 to 1000");
}

}  // namespace
}  // namespace puzzletest
