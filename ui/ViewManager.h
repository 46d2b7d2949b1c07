// ViewManager: the scene's one switchboard of the interface's panels.
//
// `views` lists every panel it switches, in the order it visits them; `initialView` those it
// shows on its first frame. Show<T>, Hide<T> and GetView<T> match a class and the classes
// derived from it; SetVisibilityByOptions matches exact classes only, and for each view in
// turn shows it, then hides it, as the options ask (so a class in both lists ends hidden).
// A hide is always followed by the view's OnHidden.
//
// An empty slot (a reference to nothing, or to a view destroyed since) is skipped with a
// warning naming the manager and the slot; a null options pointer is warned about and
// changes nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "ui/ViewBase.h"

class VisibilityOptions;

namespace Vellmark::UIViewManager {

class ViewManager : public Vellmark::Core::Singleton<ViewManager> {
public:
    void Start() override;

    void Show(ViewBase& view);
    void Hide(ViewBase& view);

    template <class T>
    void Show() {
        for (ViewBase* view : Live(views, "views"))
            if (dynamic_cast<T*>(view)) Show(*view);
    }
    template <class T>
    void Hide() {
        for (ViewBase* view : Live(views, "views"))
            if (dynamic_cast<T*>(view)) Hide(*view);
    }
    template <class T>
    T* GetView() const {
        for (size_t i = 0; i < views.size(); ++i) {
            ViewBase* view = views[i].Get();
            if (!view) WarnEmptySlot("views", i);
            if (auto* match = dynamic_cast<T*>(view)) return match;
        }
        return nullptr;
    }

    void SetVisibilityByOptions(const VisibilityOptions* options);

    std::vector<engine::Ref<ViewBase>> views;
    std::vector<engine::Ref<ViewBase>> initialView;

private:
    // The views of `slots` that still exist, in order, taken before any is switched (a switch
    // may edit the list; destruction waits for the frame's end, so they outlive the call).
    // Warns about each empty slot of the list named `listName`.
    std::vector<ViewBase*> Live(const std::vector<engine::Ref<ViewBase>>& slots,
                                const char* listName) const;
    void WarnEmptySlot(const char* listName, size_t index) const;
};

}  // namespace Vellmark::UIViewManager
