// List edits without repeats, and switching a list of objects to one active or none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ListHelper.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using Vellmark::Helpers::ListHelper;

namespace {

TEST(ListHelperTest, AddKeepsOutRepeatsAndRemoveTakesTheFirstOccurrence) {
    std::vector<int> list = {4, 2};
    // 2 is already in the list and is not added again, while 7 is new and goes to the end.
    ListHelper::AddToList(2, list);
    ListHelper::AddToList(7, list);
    EXPECT_EQ(list, (std::vector<int>{4, 2, 7}));

    list = {1, 2, 1, 3};
    // Just the first 1 goes, the later one stays and the order is kept; removing the absent 9
    // changes nothing.
    ListHelper::RemoveFromList(1, list);
    EXPECT_EQ(list, (std::vector<int>{2, 1, 3}));
    ListHelper::RemoveFromList(9, list);
    EXPECT_EQ(list, (std::vector<int>{2, 1, 3}));
}

// Builds three objects and reports the active ones as joined names, so "B" means that B alone is
// active. The runtime is declared before the list, so it is there first and goes last.
class ObjectListTest : public ::testing::Test {
protected:
    ObjectListTest() {
        for (const char* name : {"A", "B", "C"})
            objects.emplace_back(engine::GameObject::Create(name));
    }
    std::string Active() const {
        std::string active;
        for (const auto& object : objects)
            if (object && object->activeSelf()) active += object->name();
        return active;
    }

    engine::Runtime runtime;
    ListHelper::ObjectList objects;
};

TEST_F(ObjectListTest, EnablesOnlyTheObjectAtTheIndex) {
    struct Case {
        int index;
        const char* active;
        const char* warning;
    };
    // Index 3 is the first one past the end. A bad index still switches everything off before or
    // besides warning, hence the empty expected text.
    const Case cases[] = {
        {1, "B", nullptr},
        {0, "A", nullptr},
        {2, "C", nullptr},
        {3, "", "There is no item on given index => '3'"},
        {7, "", "There is no item on given index => '7'"},
        {-1, "", "There is no item on given index => '-1'"},
    };
    for (const Case& c : cases) {
        // Everything is switched on first, so the check also proves that the other objects were
        // switched off.
        for (const auto& object : objects)
            object->SetActive(true);
        engine::ScopedLogCapture log;
        ListHelper::EnableGameObjWithIndex(c.index, objects);
        EXPECT_EQ(Active(), c.active) << c.index;
        if (c.warning)
            EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, c.warning)) << c.index;
        else
            EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0u) << c.index;
    }
}

TEST_F(ObjectListTest, EmptyAndDestroyedSlotsAreSkipped) {
    // The list is now A destroyed, B, C and null. Slots keep their places, so index 2 still means
    // C.
    objects.emplace_back(nullptr);
    engine::DestroyImmediate(objects[0].Get());
    ListHelper::DisableAllObjectsOnList(objects);
    EXPECT_EQ(Active(), "");
    ListHelper::EnableGameObjWithIndex(0, objects);  // destroyed: nothing to enable
    ListHelper::EnableGameObjWithIndex(3, objects);  // none
    EXPECT_EQ(Active(), "");
    ListHelper::EnableGameObjWithIndex(2, objects);
    EXPECT_EQ(Active(), "C");
}

}  // namespace
