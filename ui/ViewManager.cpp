/*
 * Switches panels singly, from the start list, or in bulk by exact class. The list-driven paths
 * take their pointers from Live and then act on that copy. Hiding through the manager calls
 * OnHidden as soon as the view's Hide returns, without checking whether an exit transition has
 * finished.
 */
#include "ui/ViewManager.h"

#include <string>
#include <typeindex>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "ui/VisibilityOptions.h"

namespace Vellmark::UIViewManager {

void ViewManager::Start() {
    for (ViewBase* view : Live(initialView, "initialView"))
        view->Show();
}

void ViewManager::Show(ViewBase& view) {
    view.Show();
}

void ViewManager::Hide(ViewBase& view) {
    view.Hide();
    view.OnHidden();
}

void ViewManager::SetVisibilityByOptions(const VisibilityOptions* options) {
    if (!options) {
        engine::Log::Warning("ViewManager '" + gameObject()->name() +
                             "': no visibility options given; nothing changes");
        return;
    }
    for (ViewBase* view : Live(views, "views")) {
        // Dereferencing gives the object's runtime class, because ViewBase has virtual functions:
        // a WinPanelView held as a ViewBase* compares as WinPanelView.
        std::type_index type(typeid(*view));
        if (options->ViewsToShowContains(type)) view->Show();
        if (options->ViewsToHideContains(type)) Hide(*view);
    }
}

std::vector<ViewBase*> ViewManager::Live(const std::vector<engine::Ref<ViewBase>>& slots,
                                         const char* listName) const {
    std::vector<ViewBase*> live;
    live.reserve(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        if (ViewBase* view = slots[i].Get())
            live.push_back(view);
        else
            WarnEmptySlot(listName, i);
    }
    return live;
}

void ViewManager::WarnEmptySlot(const char* listName, size_t index) const {
    engine::Log::Warning("ViewManager '" + gameObject()->name() + "': " + listName + "[" +
                         std::to_string(index) + "] is empty; skipped");
}

}  // namespace Vellmark::UIViewManager
