// ViewBase: the base of every panel of the interface, a component on the panel's root object.
//
// A view's visible state is its object's active flag. Show() activates the object (a
// UIObjectTransition on it then plays its entrance from its own enable step); Hide() plays
// the transition's exit when the object has one and deactivates the object at once when it
// has not. OnHidden() runs after a hide through the view manager.
#pragma once

#include "engine/core/Behaviour.h"

namespace Vellmark::UIViewManager {

class ViewBase : public engine::Behaviour {
public:
    virtual void OnHidden() {}
    virtual void Hide();
    virtual void Show();
};

}  // namespace Vellmark::UIViewManager
