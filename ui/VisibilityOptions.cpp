/*
 * Holds the two class lists and answers membership by linear search, so an empty list contains
 * nothing.
 */
#include "ui/VisibilityOptions.h"

#include <algorithm>
#include <utility>

namespace {

bool Contains(const ViewTypeList& types, std::type_index type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

VisibilityOptions& VisibilityOptions::Show(ViewTypeList types) & {
    viewsToShow = std::move(types);
    return *this;
}

VisibilityOptions VisibilityOptions::Show(ViewTypeList types) && {
    viewsToShow = std::move(types);
    // `*this` is an lvalue even in an && method; without the move, both lists would be copied into
    // the result.
    return std::move(*this);
}

VisibilityOptions& VisibilityOptions::Hide(ViewTypeList types) & {
    viewsToHide = std::move(types);
    return *this;
}

VisibilityOptions VisibilityOptions::Hide(ViewTypeList types) && {
    viewsToHide = std::move(types);
    return std::move(*this);
}

bool VisibilityOptions::ViewsToShowContains(std::type_index type) const {
    return Contains(viewsToShow, type);
}

// The lists are not checked against each other, so one type can be found in both.
bool VisibilityOptions::ViewsToHideContains(std::type_index type) const {
    return Contains(viewsToHide, type);
}
