/*
 * Puts a relay at the origin among plain box visitors and checks which of its three listener lists
 * run and which object it holds as detected. The solid flag decides whether contacts count as
 * overlaps or as collisions. Tests place visitors, let the world run with Wait, then read the
 * counters and detectedObject.
 */
#include "puzzle/CollidableObject.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

class RelayTest : public PuzzleWorld {
protected:
    // The tests pass a startAsTrigger that contradicts the chosen mode, to show that the relay
    // sets isTrigger itself: solid false turns it on, solid true turns it off. The object stays
    // inactive until the flag and listeners are in place, so the relay does not start up without
    // them.
    CollidableObject* Relay(bool solid, bool startAsTrigger) {
        engine::GameObject* go = engine::GameObject::Create("Relay");
        go->SetActive(false);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = startAsTrigger;
        auto* relay = go->AddComponent<CollidableObject>();
        relay->isCollision = solid;
        relay->functionOnTriggerStart.AddListener(
            engine::Delegate<>::FromLambda([this] { ++starts; }, &starts));
        relay->functionOnTriggerHold.AddListener(
            engine::Delegate<>::FromLambda([this] { ++holds; }, &holds));
        relay->functionOnCollisionStart.AddListener(
            engine::Delegate<>::FromLambda([this] { ++collisions; }, &collisions));
        go->SetActive(true);
        return relay;
    }
    engine::GameObject* Visitor(const char* name, glm::vec3 at, bool body) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        if (body) go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::BoxCollider>()->Refresh();
        return go;
    }
    int starts = 0, holds = 0, collisions = 0;
};

TEST_F(RelayTest, OneOfTwoLeavingClearsTheObjectUntilTheNextStay) {
    CollidableObject* relay = Relay(false, false);
    EXPECT_TRUE(relay->GetComponent<engine::Collider>()->isTrigger);
    engine::GameObject* first = Visitor("First", {0.3f, 0, 0}, false);
    Wait(0.1f);
    engine::GameObject* second = Visitor("Second", {-0.3f, 0, 0}, false);
    Wait(0.1f);
    EXPECT_EQ(starts, 2);
    EXPECT_GT(holds, 0);
    ASSERT_TRUE(relay->detectedObject);

    second->GetComponent<engine::Collider>()->SetEnabled(false);  // ends its contact at once
    EXPECT_FALSE(relay->detectedObject) << "cleared although First still overlaps";
    // First never left, so its next hold fills detectedObject again.
    Wait(0.05f);
    EXPECT_EQ(relay->detectedObject.Get(), first);
    EXPECT_EQ(collisions, 0);
}

TEST_F(RelayTest, ASolidRelayRaisesOnlyTheCollisionList) {
    CollidableObject* relay = Relay(true, true);
    EXPECT_FALSE(relay->GetComponent<engine::Collider>()->isTrigger);
    engine::GameObject* body = Visitor("Body", {0.3f, 0, 0}, true);
    Wait(0.1f);
    EXPECT_EQ(collisions, 1);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(holds, 0);
    EXPECT_EQ(relay->detectedObject.Get(), body);
    // Moving the body out of reach ends the contact, and that clears detectedObject.
    body->transform()->SetPosition({10, 0, 0});
    Wait(0.05f);
    EXPECT_FALSE(relay->detectedObject);
}

}  // namespace
}  // namespace puzzletest
