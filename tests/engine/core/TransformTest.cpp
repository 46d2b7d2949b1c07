/*
 * Checks how transforms combine through parents, what changing the parent preserves, the order of
 * siblings, and the conversion between Euler angles and quaternions. Poses are read back straight
 * after each change, with no frame run in between, so these results must not depend on Step.
 * Values are compared with a small tolerance because they pass through float rotations.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"

using engine::GameObject;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    auto* parent = GameObject::Create("p")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("c", parent)->transform();
    // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to
    // (2, 0, 0) and moves by (10, 0, 0) to (12, 0, 0).
    child->SetLocalPosition({0, 0, 1});

    // +90 about y turns forward (z) into right (x).
    ExpectNear(child->position(), {12, 0, 0});
    // A direction keeps unit length whatever the parent's scale of 2.
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->InverseTransformPoint(child->position()), {0, 0, 0});
    ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    parent->SetLocalPosition({0, 5, 0});  // children follow a moved parent
    ExpectNear(child->position(), {2, 5, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldPoseOrLocalPose) {
    auto* a = GameObject::Create("a")->transform();
    a->SetPosition({1, 2, 3});
    a->SetEulerAngles({0, 0, 45});
    auto* b = GameObject::Create("b")->transform();
    b->SetPosition({-4, 0, 0});
    b->SetEulerAngles({30, 0, 0});
    b->SetLocalScale({2, 1, 1});

    // With true the world pose is kept, so the local values are worked out anew against b's
    // offset, tilt and scale.
    a->SetParent(b, true);
    ExpectNear(a->position(), {1, 2, 3});
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(glm::abs(glm::dot(a->rotation(), engine::EulerToQuat({0, 0, 45}))), 1.0f, 1e-4f);

    auto* c = GameObject::Create("c")->transform();
    c->SetLocalPosition({0, 1, 0});
    // With false the local values stay and the world position changes to wherever b places them.
    c->SetParent(b, false);
    ExpectNear(c->localPosition(), {0, 1, 0});
    ExpectNear(c->position(), b->TransformPoint({0, 1, 0}));
}

TEST_F(TransformTest, SiblingIndexOrdersChildren) {
    auto* p = GameObject::Create("p")->transform();
    for (const char* n : {"x", "y", "z"})
        GameObject::Create(n, p);
    // The order x, y, z becomes z, x, y; moving z to index 1 afterwards gives x, z, y.
    p->GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0)->name(), "z");
    EXPECT_EQ(p->GetChild(1)->name(), "x");
    p->GetChild(0)->SetSiblingIndex(1);
    EXPECT_EQ(p->GetChild(1)->name(), "z");
    EXPECT_EQ(p->Find("z")->GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ParentingUnderInactiveParentDeactivates) {
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    auto* child = GameObject::Create("child");
    EXPECT_TRUE(child->activeInHierarchy());
    child->transform()->SetParent(off->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    // The object's own flag is untouched; only the state that takes the parents into account has
    // changed.
    EXPECT_TRUE(child->activeSelf());
}

TEST(EulerTest, RoundTripsThroughQuaternions) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(80, 0, 350),
                        glm::vec3(300, 45, 10)}) {
        glm::quat q = engine::EulerToQuat(e);
        // Angles such as 300 may come back as different numbers for the same turn, so the
        // rotations are compared, not the angles.
        glm::quat back = engine::EulerToQuat(engine::QuatToEuler(q));
        EXPECT_NEAR(glm::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
    ExpectNear(engine::QuatToEuler(engine::EulerToQuat({10, 20, 30})), {10, 20, 30});
}

}  // namespace
