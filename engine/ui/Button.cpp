/*
 * Unlike OnPointerClick, Press tests IsInteractable itself before it invokes the listeners.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
