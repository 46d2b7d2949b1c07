/*
 * Fires front checkers at small hand-placed scenes and compares what they report with what their
 * rays should meet. The helpers build tiles and a checker whose hit event appends names to one
 * list shared by the whole fixture. The table-driven tests configure a checker before stepping the
 * frame in which it fires, read the list, then destroy that checker. Since the list outlives a
 * row, it has to be cleared before the next checker fires. The last test connects the event to a
 * tile instead and reads that tile's blockers.
 */
#include <cstdio>
#include <glm/gtc/quaternion.hpp>

#include "tests/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

using D = FrontChecker::DirectionEnum;

class FrontCheckerTest : public PuzzleWorld {
protected:
    // The checker starts at the world origin with its default ray count and distance; callers
    // change those, and its transform, before the next step. With the default zero offset all its
    // rays share one origin.
    FrontChecker* Checker(D direction, glm::vec3 rayOffset = glm::vec3(0.0f)) {
        engine::GameObject* go = engine::GameObject::Create("Front Checker");
        auto* checker = go->AddComponent<FrontChecker>();
        checker->direction = direction;
        checker->rayOffset_ = rayOffset;
        checker->layerMask_ = kTileMask;
        checker->onHitEvent.AddListener(engine::Delegate<TileController*>::FromLambda(
            [this](TileController* t) { hits.push_back(t->name()); }, this));
        return checker;
    }
    // A tile whose box is centred on `centre`.
    TileController* Block(const std::string& name, glm::vec3 centre, glm::vec3 size) {
        // The box reaches from the tile's position toward +z, so the position is moved back by
        // half the depth: a box 0.25 deep centred on z = 0 needs its tile at z = -0.125.
        TileSpec desc;
        desc.size = size;
        desc.position = centre - glm::vec3(0, 0, size.z / 2);
        return Tile(name, desc);
    }
    // Names in the order the rays reported them, with repeats kept, so tests can check both order
    // and count.
    std::vector<std::string> hits;
};

// Ray i, counted from 1, starts at position + scale * (main offset + i * ray offset) along x. In
// the last row the five rays start at -1 + 2 * 0.5 * i, which is 0, 1, 2, 3 and 4; the posts end
// at 3, so only four names are expected.
TEST_F(FrontCheckerTest, RayOriginsStepAlongTheRowInTheCheckersOwnSpace) {
    struct Case {
        const char* what;
        glm::vec3 position;
        float scale;
        glm::vec3 mainOffset;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"defaults: x = 0.5 ... 2.5", {0, 0, 0}, 1, {0, 0, 0}, {"0.5", "1.0", "1.5", "2.0", "2.5"}},
        {"the main offset moves the whole row",
         {0, 0, 0},
         1,
         {0.5f, 0, 0},
         {"1.0", "1.5", "2.0", "2.5", "3.0"}},
        {"position and scale apply", {-1, 0, 0}, 2, {0, 0, 0}, {"0.0", "1.0", "2.0", "3.0"}},
    };
    for (const Case& c : cases) {
        // Thin posts at x = 0, 0.5 ... 3, three units up the board.
        for (int i = 0; i <= 6; ++i) {
            char name[8];
            std::snprintf(name, sizeof name, "%.1f", i * 0.5f);
            // The name is the post's x, so a hit tells which ray origin met it. Posts 0.2 wide at
            // 0.5 spacing leave gaps of 0.3, and a ray more than 0.1 off its place hits nothing.
            Block(name, {i * 0.5f, 3, 0}, {0.2f, 0.2f, 0.25f});
        }
        hits.clear();
        FrontChecker* checker = Checker(D::Up, {0.5f, 0, 0});
        checker->transform()->SetPosition(c.position);
        checker->transform()->SetLocalScale(glm::vec3(c.scale));
        checker->rayMainOffset_ = c.mainOffset;
        Step();
        EXPECT_EQ(hits, c.expected) << c.what;
        // The fifth ray lies 5 * 0.5 = 2.5 along the row before scaling. This also covers the ray
        // at x = 4 in the scaled row, which has no post to hit.
        EXPECT_FLOAT_EQ(checker->LastRay().origin.x,
                        c.position.x + c.scale * (c.mainOffset.x + 2.5f))
            << c.what;
        // Posts left standing would be hit again by the next row's checker.
        for (auto* go : runtime.scenes().FindObjectsOfType<engine::Collider>())
            engine::Destroy(go->gameObject());
        engine::Destroy(checker->gameObject());
        Step(2);  // a checker fires once only: the next row's needs a fresh one
    }
}

// The checker is turned a quarter about z: its right axis points up the board (+y) and its
// up axis to the left (-x). Left follows the positive right axis, Right the negative one.
TEST_F(FrontCheckerTest, EachDirectionFollowsItsAxisOfTheObject) {
    // One cube on each side, named by its world direction, so the single name reported shows which
    // way the ray went.
    Block("+x", {4, 0, 0}, glm::vec3(1));
    Block("-x", {-4, 0, 0}, glm::vec3(1));
    Block("+y", {0, 4, 0}, glm::vec3(1));
    Block("-y", {0, -4, 0}, glm::vec3(1));
    Block("+z", {0, 0, 4}, glm::vec3(1));
    Block("-z", {0, 0, -4}, glm::vec3(1));
    struct Case {
        D direction;
        const char* expected;
    };
    const Case cases[] = {{D::Up, "-x"},    {D::Down, "+x"},    {D::Left, "+y"},
                          {D::Right, "-y"}, {D::Forward, "+z"}, {D::Backward, "-z"}};
    for (const Case& c : cases) {
        hits.clear();
        FrontChecker* checker = Checker(c.direction);
        // With no ray offset, several rays would coincide and report the same cube repeatedly.
        checker->numberOfRays = 1;
        checker->transform()->SetLocalRotation(
            glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
        Step();
        EXPECT_EQ(hits, std::vector<std::string>{c.expected}) << static_cast<int>(c.direction);
        engine::Destroy(checker->gameObject());
        Step();
    }
}

// The tile's near face is at y = 3.5, so a wall at 2 stands in front of it and one at 6 behind.
// Only the nearest collider on the mask counts, and it must belong to a tile to be reported.
TEST_F(FrontCheckerTest, TheFirstColliderOnTheMaskDecides) {
    struct Case {
        const char* what;
        float wallY;  // 0: no wall
        int wallLayer;
        bool reported;
    };
    const Case cases[] = {
        {"a bare tile is reported", 0, 0, true},
        {"a masked non-tile in front absorbs the ray", 2, kTileLayer, false},
        {"an unmasked collider in front is not seen", 2, 3, true},
        {"a non-tile behind the tile changes nothing", 6, kTileLayer, true},
    };
    for (const Case& c : cases) {
        Block("Tile", {0, 4, 0}, glm::vec3(1));
        if (c.wallY != 0) {
            engine::GameObject* wall = engine::GameObject::Create("Wall");
            wall->SetLayer(c.wallLayer);
            wall->transform()->SetPosition({0, c.wallY, 0});
            wall->AddComponent<engine::BoxCollider>()->Refresh();
        }
        hits.clear();
        FrontChecker* checker = Checker(D::Up);
        checker->numberOfRays = 1;
        Step();
        EXPECT_EQ(hits.size(), c.reported ? 1u : 0u) << c.what;
        for (auto* go : runtime.scenes().FindObjectsOfType<engine::Collider>())
            engine::Destroy(go->gameObject());
        engine::Destroy(checker->gameObject());
        Step();
    }
}

TEST_F(FrontCheckerTest, EveryRayThatHitsATileReportsIt) {
    struct Case {
        int rays;
        float distance;
        size_t reports;
    };
    // A wide tile 5 units up the board; rays 0.5 apart all cross it.
    const Case cases[] = {{0, 10, 0}, {1, 10, 1}, {3, 10, 3}, {5, 10, 5}, {5, 4, 0}};
    for (const Case& c : cases) {
        Block("Wide", {1.5f, 5, 0}, {4, 1, 1});
        hits.clear();
        FrontChecker* checker = Checker(D::Up, {0.5f, 0, 0});
        checker->numberOfRays = c.rays;
        checker->rayDistance = c.distance;
        Step();
        EXPECT_EQ(hits.size(), c.reports) << c.rays << " rays of " << c.distance;
        for (auto* go : runtime.scenes().FindObjectsOfType<engine::Collider>())
            engine::Destroy(go->gameObject());
        engine::Destroy(checker->gameObject());
        Step();
    }
}

// Wired as the content wires it: a tile learns its blocker once, however many rays saw it,
// and the tile behind a part of another tile is that other tile.
TEST_F(FrontCheckerTest, AReceivingTileKeepsOneEntryPerBlocker) {
    // The blocker is split in two: the controller sits on Body, and the tagged collider on its
    // child Part. A hit on Part has to be traced up to Body's controller.
    TileController* self = Block("Self", {0, 0, 0}, {3, 0.9f, 0.25f});
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->SetLayer(kTileLayer);
    auto* blocker = body->AddComponent<TileController>();
    engine::GameObject* part = engine::GameObject::Create("Part", body->transform());
    part->SetTag("Tile");
    part->SetLayer(kTileLayer);
    part->transform()->SetPosition({5, 0, 0});
    auto* box = part->AddComponent<engine::BoxCollider>();
    box->size = {1, 3, 1};
    box->Refresh();

    engine::GameObject* go = engine::GameObject::Create("Checker", self->transform());
    auto* checker = go->AddComponent<FrontChecker>();
    checker->direction = D::Left;  // along +x
    checker->rayOffset_ = {0, 0.3f, 0};
    // The three rays start at y = -0.6 + 0.3 * i, that is -0.3, 0 and 0.3. Part covers y = -1.5 to
    // 1.5, so all three meet it and the tile is told of the same blocker three times.
    checker->rayMainOffset_ = {0, -0.6f, 0};
    checker->numberOfRays = 3;
    checker->layerMask_ = kTileMask;
    checker->onHitEvent.AddListener(self, &TileController::AddBlockerTile);
    Step();
    ASSERT_EQ(self->Blockers().size(), 1u);
    EXPECT_EQ(self->Blockers()[0].Get(), blocker);
}

}  // namespace
}  // namespace puzzletest
