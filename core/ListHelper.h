// ListHelper: list edits that keep a list free of repeats, and switching a list of scene
// objects so that one (or none) is active.
//
// Empty slots of an object list (a none reference, or an object destroyed since) are
// skipped.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Vellmark::Helpers {

class ListHelper {
public:
    ListHelper() = delete;

    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    // Appends `item` unless the list already holds it.
    template <class T>
    static void AddToList(const T& item, std::vector<T>& list) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    // Removes the first occurrence of `item`, if there is one.
    template <class T>
    static void RemoveFromList(const T& item, std::vector<T>& list) {
        auto at = std::find(list.begin(), list.end(), item);
        if (at != list.end()) list.erase(at);
    }

    static void DisableAllObjectsOnList(const ObjectList& list);
    // Deactivates all, then activates the one at `index`; an index outside the list is the
    // warning "There is no item on given index => 'N'" and leaves all deactivated.
    static void EnableGameObjWithIndex(int index, const ObjectList& list);
};

}  // namespace Vellmark::Helpers
