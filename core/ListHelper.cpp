/*
 * Switches listed scene objects on and off, resolving each reference just before its use.
 */
#include "core/ListHelper.h"

#include <string>

#include "engine/base/Log.h"

namespace Vellmark::Helpers {

void ListHelper::DisableAllObjectsOnList(const ObjectList& list) {
    for (const engine::Ref<engine::GameObject>& object : list)
        if (engine::GameObject* live = object.Get()) live->SetActive(false);
}

void ListHelper::EnableGameObjWithIndex(int index, const ObjectList& list) {
    // Covers the chosen object too, so one that was already active is switched off and then on
    // again.
    DisableAllObjectsOnList(list);
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Log::Warning("There is no item on given index => '" + std::to_string(index) + "'");
        return;
    }
    if (engine::GameObject* live = list[index].Get()) live->SetActive(true);
}

}  // namespace Vellmark::Helpers
