#include "ui/ViewBase.h"

#include "engine/core/GameObject.h"
#include "ui/UIObjectTransition.h"

namespace Vellmark::UIViewManager {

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
