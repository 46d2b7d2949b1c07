#include "ui/ViewBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/MethodRegistry.h"
#include "ui/UIObjectTransition.h"

namespace Vellmark::UIViewManager {

// Buttons in content open and close panels by these names.
ENGINE_REGISTER_METHOD(ViewBase, Hide);
ENGINE_REGISTER_METHOD(ViewBase, Show);

void ViewBase::Hide() {
    if (auto* transition = gameObject()->GetComponent<UIObjectTransition>())
        transition->TurnOffTransition();
    else
        gameObject()->SetActive(false);
}

void ViewBase::Show() {
    gameObject()->SetActive(true);
}

}  // namespace Vellmark::UIViewManager
