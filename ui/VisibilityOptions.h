// VisibilityOptions: which view classes a switch of the interface shows and which it hides.
//
// Classes match exactly: listing a class neither shows nor hides the classes derived from it.
// Build the lists with TypeList, e.g.
//   VisibilityOptions::New().Show(TypeList<GamePanelView>()).Hide(TypeList<WinPanelView>())
#pragma once

#include <typeindex>
#include <typeinfo>
#include <vector>

using ViewTypeList = std::vector<std::type_index>;

template <class... Views>
ViewTypeList TypeList() {
    return {std::type_index(typeid(Views))...};
}

class VisibilityOptions {
public:
    static VisibilityOptions New() { return {}; }

    // Each replaces its list. On a named record they return it; on a temporary they return
    // the finished record by value, so a chain never leaves a reference to a dead temporary.
    VisibilityOptions& Show(ViewTypeList types) &;
    VisibilityOptions Show(ViewTypeList types) &&;
    VisibilityOptions& Hide(ViewTypeList types) &;
    VisibilityOptions Hide(ViewTypeList types) &&;

    bool ViewsToShowContains(std::type_index type) const;
    bool ViewsToHideContains(std::type_index type) const;

    ViewTypeList viewsToShow;
    ViewTypeList viewsToHide;
};
