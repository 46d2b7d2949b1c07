// UiSystem: lays out, draws and routes the pointer for every enabled Canvas.
//
// Draw order is canvas sortingOrder, then hierarchy order inside a canvas (parents before
// children, later siblings on top). Each frame, in the runtime's timer step, the pointer is hit
// against the graphics that take presses from the topmost down and the press, drags, release
// and click go to the control above the hit graphic (see Selectable).
//
// A graphic takes a press when it is a raycast target of an enabled canvas, active, drawn with
// an alpha above zero (its colour, its tint and its CanvasGroups together), of a rectangle with
// an area (no zero scale on the way down) and under no CanvasGroup that blocks no raycasts: a
// see-through or collapsed element lets the press go to what is behind it. As a ScreenLayer the
// UI takes such presses before the 3D world (see Picker); game code still reads every press
// and release from the input and asks the Picker where it landed.
//
// Drawing runs as a pass of the RenderSystem, when there is one.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/collision/ScreenLayer.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/RenderPass.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class Canvas;
class Graphic;
class RenderSystem;

class UiSystem final : public RuntimeSystem, public RenderPass, public ScreenLayer {
public:
    // With a render system the UI draws into its frames; without one it only routes input.
    explicit UiSystem(Runtime& runtime, RenderSystem* render = nullptr);

    void Timers() override;
    void Draw(render::Renderer& renderer) override;

    // The topmost graphic that takes a press at a screen point (origin bottom left), or null.
    Graphic* Raycast(glm::vec2 screenPoint);
    // Whether the graphic, as it was last laid out, takes presses anywhere (see above).
    static bool TakesPresses(const Graphic& graphic);

    static constexpr int kScreenOrder = 0;
    int ScreenOrder() const override { return kScreenOrder; }
    bool PressTargetAt(glm::vec2 screenPoint, ScreenHit& hit) override;
    Selectable* selected() const { return selected_.Get(); }
    void SetSelected(Selectable* selectable);

    // Graphics in draw order, as of the last layout.
    const std::vector<Graphic*>& drawList() const { return drawList_; }

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);

private:
    void Collect();
    void CollectObject(GameObject& object);
    static void LayOut(GameObject& object);
    static Selectable* ControlAbove(Graphic* graphic);
    void RoutePointer();

    Runtime& runtime_;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> drawList_;
    std::unique_ptr<UiPainter> painter_;
    Ref<Selectable> pressed_;
    Ref<Selectable> selected_;
    glm::vec2 lastPointer_{0.0f};
};

}  // namespace engine
