// Copying live objects: references inside the copied tree lead into the copy, references
// out of it stay, and the copy is built before anything in it wakes up.
#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "engine/core/Runtime.h"
#include "tests/engine/content/TestTypes.h"

using namespace engine;
using namespace engine::content;
using contenttest::Checker;
using contenttest::Screw;
using contenttest::Tile;

namespace {

// Builds a small live tree, copies it with Instantiate and compares the copy with the original,
// pointer by pointer. MakePlank returns raw pointers to the parts that the tests need, including
// one tile outside the tree, so that inside and outside references can be told apart. The objects
// belong to the Runtime, which a test must therefore create before calling MakePlank and keep
// alive while it uses the pointers. The last two tests build their own objects to cover several
// components of one type.
struct Plank {
    GameObject* root;
    Tile* tile;
    Screw* screw;
    Checker* checker;
    Tile* outside;
};

// A plank with a screw child (whose model is a grandchild) and a checker wired to the
// plank's tile; the screw is also blocked by a tile outside the plank.
Plank MakePlank() {
    Plank p;
    // Created without a parent, so it is no part of the tree under root and a copy has to keep
    // pointing at this very tile.
    p.outside = GameObject::Create("Outside")->AddComponent<Tile>();
    p.root = GameObject::Create("Plank");
    p.root->transform()->SetLocalPosition({1, 2, 3});
    p.tile = p.root->AddComponent<Tile>();
    p.tile->moveSpeed = 3.0f;
    p.tile->label = "plank";
    GameObject* screwObject = GameObject::Create("Screw", p.root->transform());
    GameObject* model = GameObject::Create("Model", screwObject->transform());
    p.screw = screwObject->AddComponent<Screw>();
    // The tree holds references of three kinds: to a Transform here, to components in blockers and
    // screws, and to a GameObject in marker. Each has to be redirected in its own way.
    p.screw->model = model->transform();
    p.screw->blockers.emplace_back(p.outside);
    p.tile->screws.emplace_back(p.screw);
    p.tile->marker = model;
    p.checker = p.root->AddComponent<Checker>();
    PersistentCall call;
    // The target sits inside the plank, so the copied entry has to be redirected as well, although
    // it is buried in a callback list.
    call.target = Ref<Object>(p.tile);
    call.method = "AddBlockerTile";
    p.checker->OnHitEvent.persistentCalls().push_back(call);
    return p;
}

TEST(CopyTest, InternalReferencesFollowTheCopyExternalOnesStay) {
    Runtime runtime;
    Plank p = MakePlank();
    GameObject* holder = GameObject::Create("Holder");
    // Passing a parent puts the copy under holder, and its local position is kept as it was, which
    // the z of 3 confirms.
    GameObject* copy = Instantiate(*p.root, holder->transform());
    ASSERT_TRUE(copy);
    ASSERT_NE(copy, p.root);
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().z, 3.0f);

    auto* tile = copy->GetComponent<Tile>();
    GameObject* screwObject = copy->transform()->Find("Screw")->gameObject();
    auto* screw = screwObject->GetComponent<Screw>();
    Transform* model = screwObject->transform()->Find("Model");
    // These pointers are dereferenced below, so a missing part has to end the test here.
    ASSERT_TRUE(tile && screw && model);
    EXPECT_EQ(tile->label, "plank");
    ASSERT_EQ(tile->screws.size(), 1u);
    EXPECT_EQ(tile->screws[0].Get(), screw);
    EXPECT_EQ(tile->marker.Get(), model->gameObject());
    EXPECT_EQ(screw->model.Get(), model);
    ASSERT_EQ(screw->blockers.size(), 1u);
    EXPECT_EQ(screw->blockers[0].Get(), p.outside);  // outside the copy: unchanged

    // The copy's callback calls the copy's tile, not the original's.
    Tile* hit = GameObject::Create("Hit")->AddComponent<Tile>();
    copy->GetComponent<Checker>()->OnHitEvent.Invoke(hit);
    ASSERT_EQ(tile->blockers.size(), 1u);
    EXPECT_EQ(tile->blockers[0].Get(), hit);
    // If the copied entry still targeted the original, the hit would have landed in this list.
    EXPECT_TRUE(p.tile->blockers.empty());

    // The original is untouched.
    EXPECT_EQ(p.tile->screws[0].Get(), p.screw);
    EXPECT_EQ(p.screw->model.Get(), p.root->transform()->Find("Screw")->Find("Model"));
}

TEST(CopyTest, CopyWakesWithItsFieldsAlreadySet) {
    Runtime runtime;
    Plank p = MakePlank();
    GameObject* copy = Instantiate(*p.root);
    auto* tile = copy->GetComponent<Tile>();
    EXPECT_EQ(tile->awakeCount, 1);
    // Tile records its speed when it wakes. Seeing 3 here means the field was filled in before
    // that, not afterwards.
    EXPECT_FLOAT_EQ(tile->speedAtAwake, 3.0f);
}

TEST(CopyTest, InactiveAndDisabledStayAsTheyWere) {
    Runtime runtime;
    Plank p = MakePlank();
    // Enabled belongs to a component and active to an object, so the two flags are set on
    // different parts and checked separately.
    p.screw->SetEnabled(false);
    p.root->transform()->Find("Screw")->Find("Model")->gameObject()->SetActive(false);
    GameObject* copy = Instantiate(*p.root);
    Transform* screw = copy->transform()->Find("Screw");
    EXPECT_FALSE(screw->gameObject()->GetComponent<Screw>()->enabled());
    EXPECT_FALSE(screw->Find("Model")->gameObject()->activeSelf());
    EXPECT_TRUE(copy->activeSelf());

    // Done after the first copy was checked, because that check needs an active root. The second
    // copy then takes over the inactive flag.
    p.root->SetActive(false);
    EXPECT_FALSE(Instantiate(*p.root)->activeSelf());
}

TEST(CopyTest, RuntimeListenersAreNotCopied) {
    Runtime runtime;
    Plank p = MakePlank();
    int heard = 0;
    // The lambda captures heard by reference, so the counter has to outlive any invocation of this
    // list.
    p.checker->OnHitEvent.AddListener(Delegate<Tile*>::FromLambda([&](Tile*) { ++heard; }, &heard));
    GameObject* copy = Instantiate(*p.root);
    auto* checker = copy->GetComponent<Checker>();
    EXPECT_EQ(checker->OnHitEvent.persistentCalls().size(), 1u);
    EXPECT_EQ(checker->OnHitEvent.runtimeListenerCount(), 0u);
    // Runs the copied list, and heard would become 1 if the listener had come along with the
    // file-style entry.
    checker->OnHitEvent.Invoke(nullptr);
    EXPECT_EQ(heard, 0);
}

TEST(CopyTest, CopyingAComponentGivesTheMatchingComponentOfTheCopy) {
    Runtime runtime;
    GameObject* icon = GameObject::Create("Icon");
    icon->AddComponent<Tile>()->label = "first";
    icon->AddComponent<Tile>()->label = "second";
    auto* second = icon->GetComponents<Tile>()[1];
    // Given a component, Instantiate copies the whole object that holds it and returns the
    // counterpart of that component. Icon has no parent, so neither has the copy.
    Tile* copied = Instantiate(*second, icon->transform()->parent());
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, second);
    EXPECT_EQ(copied->label, "second");
    // With two tiles on the object, a lookup by type alone would return the one labelled first, at
    // index 0.
    EXPECT_EQ(copied->gameObject()->GetComponents<Tile>()[1], copied);
}

TEST(CopyTest, ReferenceToASecondComponentOfATypeKeepsItsIndex) {
    Runtime runtime;
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Tile>();
    auto* second = root->AddComponent<Tile>();
    auto* screw = root->AddComponent<Screw>();
    // Points at the second of two tiles on the same object, so the type is not enough to find its
    // counterpart and the index has to be kept.
    screw->blockers.emplace_back(second);
    GameObject* copy = Instantiate(*root);
    auto* copiedScrew = copy->GetComponent<Screw>();
    ASSERT_EQ(copiedScrew->blockers.size(), 1u);
    EXPECT_EQ(copiedScrew->blockers[0].Get(), copy->GetComponents<Tile>()[1]);
}

}  // namespace
