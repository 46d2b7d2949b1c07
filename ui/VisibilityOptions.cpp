/*
 * Fills a record's two type lists and looks types up in them; neither is checked against the
 * other, so a type can be in both.
 */
#include "ui/VisibilityOptions.h"

#include <utility>

#include "engine/base/Contains.h"

VisibilityOptions& VisibilityOptions::Show(ViewTypeList types) & {
    viewsToShow = std::move(types);
    return *this;
}

VisibilityOptions VisibilityOptions::Show(ViewTypeList types) && {
    viewsToShow = std::move(types);
    // Here *this is still an lvalue, so without the move both vectors would be copied into the
    // result.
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
    return engine::Contains(viewsToShow, type);
}

bool VisibilityOptions::ViewsToHideContains(std::type_index type) const {
    return engine::Contains(viewsToHide, type);
}
