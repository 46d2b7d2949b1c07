// UiSystem: lays out, draws and routes the pointer for every enabled Canvas.
//
// Draw order is canvas sortingOrder, then hierarchy order inside a canvas (parents before
// children, later siblings on top). Each frame, in the runtime's timer step, the pointer is hit
// against raycast-target graphics from the topmost down and the press, drags, release and click
// go to the control above the hit graphic (see Selectable). The UI never consumes input: game
// code still sees every press and release, including those that landed on a button.
//
// Drawing runs as a pass of the RenderSystem, when there is one.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/RenderPass.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class Canvas;
class Graphic;
class RenderSystem;

class UiSystem final : public RuntimeSystem, public RenderPass {
public:
    // With a render system the UI draws into its frames; without one it only routes input.
    explicit UiSystem(Runtime& runtime, RenderSystem* render = nullptr);

    void Timers() override;
    void Draw(render::Renderer& renderer) override;

    // The topmost raycast-target graphic under a screen point (origin bottom left), or null.
    Graphic* Raycast(glm::vec2 screenPoint);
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
