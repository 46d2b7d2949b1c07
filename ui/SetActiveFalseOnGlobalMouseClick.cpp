/*
 * Polls the primary button once per frame and deactivates its own object on a press.
 */
#include "ui/SetActiveFalseOnGlobalMouseClick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void SetActiveFalseOnGlobalMouseClick::Update() {
    if (gameObject()->runtime().input().GetMouseButtonDown(0)) gameObject()->SetActive(false);
}
