#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/collision/Physics.h"
#include "engine/collision/PhysicsSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using engine::BoxCollider;
using engine::GameObject;
using ::testing::ElementsAre;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Writes each contact call with the other object's name.
class ContactLog : public engine::Behaviour {
public:
    explicit ContactLog(std::vector<std::string>* journal) : journal_(journal) {}
    void OnTriggerEnter(engine::Collider& o) override { Note("enter", o.name()); }
    void OnTriggerStay(engine::Collider& o) override {
        ++stays;
        (void)o;
    }
    void OnTriggerExit(engine::Collider& o) override { Note("exit", o.name()); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Note("hit", c.gameObject->name());
    }
    void OnCollisionExit(const engine::Collision& c) override {
        Note("unhit", c.gameObject->name());
    }
    int stays = 0;

private:
    void Note(const char* what, const std::string& other) {
        journal_->push_back(name() + " " + what + " " + other);
    }
    std::vector<std::string>* journal_;
};

class CollisionTest : public ::testing::Test {
protected:
    GameObject* Box(const char* name, glm::vec3 at, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* collider = go->AddComponent<BoxCollider>();
        collider->isTrigger = trigger;
        collider->Refresh();  // already in the world since AddComponent enabled it
        go->AddComponent<ContactLog>(&journal);
        return go;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(kDt);
    }
    std::vector<std::string> journal;
    engine::Runtime runtime;
};

TEST_F(CollisionTest, RayFollowsTheObjectTransformAndSkipsDisabledColliders) {
    GameObject* box = Box("box", {0, 0, 5});
    box->transform()->SetLocalScale({4, 1, 1});
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({{1.5f, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider->gameObject(), box);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    box->transform()->SetPosition({0, 3, 5});  // moved this frame: the ray sees it at once
    EXPECT_FALSE(engine::Physics::Raycast({{1.5f, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_TRUE(engine::Physics::Raycast({{1.5f, 3, 0}, {0, 0, 1}}, hit));

    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(engine::Physics::Raycast({{1.5f, 3, 0}, {0, 0, 1}}, hit));
}

TEST_F(CollisionTest, HitReportsTheRigidBodyOfAChildCollider) {
    GameObject* body = GameObject::Create("body");
    body->AddComponent<engine::Rigidbody>();
    GameObject* part = GameObject::Create("part", body->transform());
    part->AddComponent<BoxCollider>();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({{0, 0, -5}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject(), part);
    EXPECT_EQ(hit.transform(), body->transform());
}

TEST_F(CollisionTest, TriggerContactsStartContinueAndEndAcrossFixedSteps) {
    GameObject* a = Box("a", {0, 0, 0}, true);
    GameObject* b = Box("b", {0.5f, 0, 0});
    Run(3);
    EXPECT_THAT(journal, ElementsAre("a enter b", "b enter a"));
    int stays = a->GetComponent<ContactLog>()->stays;
    EXPECT_GT(stays, 0);
    b->transform()->SetPosition({5, 0, 0});
    Run(3);
    EXPECT_THAT(journal, ElementsAre("a enter b", "b enter a", "a exit b", "b exit a"));
}

TEST_F(CollisionTest, DisablingOrDestroyingAColliderEndsItsContactsAtOnce) {
    GameObject* a = Box("a", {0, 0, 0}, true);
    GameObject* b = Box("b", {0.5f, 0, 0});
    GameObject* c = Box("c", {-0.5f, 0, 0});
    Run(3);
    journal.clear();
    b->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_THAT(journal, ElementsAre("a exit b", "b exit a"));
    journal.clear();
    engine::Destroy(c);
    Run(1);
    EXPECT_THAT(journal, ElementsAre("a exit c", "c exit a"));
    journal.clear();
    Run(3);
    EXPECT_TRUE(journal.empty());
    (void)a;
}

TEST_F(CollisionTest, SolidContactsNeedARigidBody) {
    Box("a", {0, 0, 0});
    GameObject* b = Box("b", {0.5f, 0, 0});
    Run(3);
    EXPECT_TRUE(journal.empty());
    b->AddComponent<engine::Rigidbody>();
    b->GetComponent<BoxCollider>()->Refresh();
    Run(3);
    EXPECT_THAT(journal, ElementsAre("a hit b", "b hit a"));
}

}  // namespace
