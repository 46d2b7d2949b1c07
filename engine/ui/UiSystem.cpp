/*
 * Keeps the list of canvases and flattens it into one list of graphics in draw order. Draw walks
 * that list forward and Raycast walks it backward, so what is painted last is hit first. Timers
 * lays the canvases out before it routes the pointer, so hits are tested against this frame's
 * rectangles. A press chooses one control, which then receives the drags and the release wherever
 * the pointer has moved.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiSystem::UiSystem(Runtime& runtime, RenderSystem* render) : runtime_(runtime) {
    for (Canvas* canvas : runtime.scenes().FindObjectsOfType<Canvas>())
        if (canvas->isActiveAndEnabled()) Add(canvas);
    // The render system outlives nothing it draws for: both go with the runtime.
    if (render) render->AddPass(this, kUiPassOrder);
}

void UiSystem::Add(Canvas* canvas) {
    // A canvas listed twice would have its graphics drawn twice, so a repeated Add changes
    // nothing.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
}

void UiSystem::Remove(Canvas* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

void UiSystem::Collect() {
    // An insertion sort: stable like stable_sort, but in place, where stable_sort takes a
    // buffer from the heap every frame; the canvases are few and already in order.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* moving = canvases_[i];
        size_t j = i;
        // The strict comparison keeps canvases of equal order as they were. With orders 0, 2, 1
        // the 1 is lifted out, 2 moves right, and the loop stops at 0. Testing j > 0 first keeps j
        // - 1 from wrapping.
        for (; j > 0 && canvases_[j - 1]->sortingOrder > moving->sortingOrder; --j)
            canvases_[j] = canvases_[j - 1];
        canvases_[j] = moving;
    }
    drawList_.clear();
    for (Canvas* canvas : canvases_)
        if (canvas->isActiveAndEnabled()) CollectObject(*canvas->gameObject());
}

void UiSystem::CollectObject(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        if (component->IsDestroyed()) continue;
        // Tints are applied while collecting, so the alpha that Raycast tests afterwards is the
        // current one.
        if (auto* selectable = dynamic_cast<Selectable*>(component.get())) selectable->ApplyTint();
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->isActiveAndEnabled()) drawList_.push_back(graphic);
    }
    for (const auto& child : object.children())
        CollectObject(*child);
}

bool UiSystem::TakesPresses(const Graphic& graphic) {
    if (!graphic.raycastTarget || !graphic.isActiveAndEnabled()) return false;
    if (graphic.DrawColor().a <= 0.0f) return false;
    if (!CanvasGroup::BlocksRaycastsAt(*graphic.gameObject())) return false;
    UiRect rect = graphic.ScreenRect();
    // Contains includes its edges, so without this test a rectangle collapsed to x = 10 would
    // still take a press at exactly 10.
    return rect.width() > 0.0f && rect.height() > 0.0f;
}

Graphic* UiSystem::Raycast(glm::vec2 screenPoint) {
    Collect();
    for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
        Graphic* graphic = *it;
        if (TakesPresses(*graphic) && graphic->ScreenRect().Contains(screenPoint)) return graphic;
    }
    return nullptr;
}

bool UiSystem::PressTargetAt(glm::vec2 screenPoint, ScreenHit& hit) {
    Graphic* graphic = Raycast(screenPoint);
    if (!graphic) return false;
    hit = {graphic, graphic->gameObject()->name()};
    return true;
}

// The nearest object with a Selectable decides. If that control is disabled the search ends with
// null, and no control further up gets the press.
Selectable* UiSystem::ControlAbove(Graphic* graphic) {
    for (GameObject* o = graphic ? graphic->gameObject() : nullptr; o; o = o->parent()) {
        if (auto* selectable = o->GetComponent<Selectable>()) {
            return selectable->isActiveAndEnabled() ? selectable : nullptr;
        }
    }
    return nullptr;
}

void UiSystem::SetSelected(Selectable* selectable) {
    if (selected_.Get() == selectable) return;
    Selectable* previous = selected_.Get();
    // Stored before the callbacks run, so a handler that asks for the selection sees the new one.
    selected_ = selectable;
    if (previous) previous->OnDeselect();
    if (selectable) selectable->OnSelect();
}

void UiSystem::LayOut(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) rect->Refresh();
    for (const auto& child : object.children())
        LayOut(*child);
}

void UiSystem::Timers() {
    // World positions of UI objects must be current for game code, with or without drawing.
    for (Canvas* canvas : canvases_)
        if (canvas->isActiveAndEnabled()) LayOut(*canvas->gameObject());
    RoutePointer();
}

void UiSystem::RoutePointer() {
    const Input& input = runtime_.input();
    glm::vec2 pointer = input.MousePosition();
    if (input.GetMouseButtonDown(0)) {
        Selectable* target = ControlAbove(Raycast(pointer));
        // A control that is not interactable still absorbs the press: nothing behind it is tried,
        // and the selection is cleared.
        if (target && !target->IsInteractable()) target = nullptr;
        pressed_ = target;
        SetSelected(target);
        if (target) target->PointerDown(pointer);
        // Remembering the press position keeps the press itself from counting as a drag below.
        lastPointer_ = pointer;
    }
    if (input.GetMouseButton(0) && pointer != lastPointer_) {
        if (Selectable* target = pressed_.Get()) target->Drag(pointer);
        lastPointer_ = pointer;
    }
    if (input.GetMouseButtonUp(0)) {
        if (Selectable* target = pressed_.Get()) {
            pressed_.Reset();
            target->PointerUp(pointer);
            // The hit is tested anew after PointerUp, which may have changed the interface.
            // Releasing over another control gives no click.
            if (ControlAbove(Raycast(pointer)) == target) target->PointerClick();
        }
    }
    if (Selectable* target = selected_.Get()) target->OnSelectedUpdate(input);
}

void UiSystem::Draw(render::Renderer& renderer) {
    // Texture and font ids belong to the renderer that made them, so another renderer needs a
    // fresh painter.
    if (!painter_ || &painter_->renderer() != &renderer)
        painter_ = std::make_unique<UiPainter>(renderer);
    Collect();
    for (Graphic* graphic : drawList_)
        graphic->Draw(*painter_);
}

}  // namespace engine
