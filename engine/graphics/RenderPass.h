// A stage of the frame that other modules plug into the render system (the UI, particles).
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class RenderPass {
public:
    virtual ~RenderPass() = default;
    // Called between the 3D draws and the debug overlay; overlay draws stack in pass order.
    virtual void Draw(render::Renderer& renderer) = 0;
};

}  // namespace engine
