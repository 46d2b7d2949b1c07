// The screw's level of detail: a pinned screw draws its head alone, and the mesh the content
// authored comes back, exactly, when the screw leaves.
#include <gtest/gtest.h>

#include "art/PlankMesh.h"
#include "art/ScrewMesh.h"
#include "art/ScrewMeshDetail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/MeshRenderer.h"

namespace art {
namespace {

const ScrewShape kAuthored{.headRadius = 0.3f, .threadLength = 0.3f, .segments = 14};

class ScrewMeshDetailTest : public ::testing::Test {
protected:
    // A screw object with its mesh on a child, as the screw template has it.
    engine::MeshRenderer* Model(const engine::MeshAsset& mesh) {
        model = engine::GameObject::Create("Model");
        engine::GameObject* child = engine::GameObject::Create("Mesh");
        child->transform()->SetParent(model->transform());
        engine::MeshRenderer* renderer = child->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(mesh);
        return renderer;
    }

    engine::Runtime runtime;
    engine::GameObject* model = nullptr;
    ScrewMeshDetail detail;
};

TEST_F(ScrewMeshDetailTest, APinnedScrewDrawsItsHeadAloneUntilItLeaves) {
    engine::MeshRenderer* renderer = Model(ScrewMesh(kAuthored));
    detail.HideShaft(*model);
    ASSERT_TRUE(detail.ShaftHidden());
    ScrewShape head = kAuthored;
    head.threadLength = 0.0f;
    EXPECT_EQ(renderer->mesh(), ScrewMesh(head)) << "the same head, slot and segments";
    EXPECT_GE(renderer->mesh().Build().ComputeBounds().min.z, -1e-4f) << "nothing below the head";
    EXPECT_LT(renderer->mesh().Build().indices.size(), ScrewMesh(kAuthored).Build().indices.size());
    detail.ShowShaft();
    EXPECT_EQ(renderer->mesh(), ScrewMesh(kAuthored));
    EXPECT_FALSE(detail.ShaftHidden());
    detail.ShowShaft();  // a second call has nothing left to do
    EXPECT_EQ(renderer->mesh(), ScrewMesh(kAuthored));
}

TEST_F(ScrewMeshDetailTest, LeavesAnythingButAScrewWithAShaftAlone) {
    ScrewShape headOnly = kAuthored;
    headOnly.threadLength = 0.0f;
    const struct Case {
        const char* name;
        engine::MeshAsset mesh;
    } cases[] = {
        {"a head-only screw", ScrewMesh(headOnly)},
        {"a plank", PlankMesh({})},
        {"no mesh", {}},
    };
    for (const Case& c : cases) {
        engine::MeshRenderer* renderer = Model(c.mesh);
        detail.HideShaft(*model);
        EXPECT_FALSE(detail.ShaftHidden()) << c.name;
        EXPECT_EQ(renderer->mesh(), c.mesh) << c.name;
        detail.ShowShaft();
        EXPECT_EQ(renderer->mesh(), c.mesh) << c.name;
    }
}

TEST_F(ScrewMeshDetailTest, AScrewDestroyedWhilePinnedIsNotTouched) {
    Model(ScrewMesh(kAuthored));
    detail.HideShaft(*model);
    engine::DestroyImmediate(model);
    EXPECT_FALSE(detail.ShaftHidden());
    detail.ShowShaft();
}

}  // namespace
}  // namespace art
