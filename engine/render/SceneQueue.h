// The frame's recorded 3D draws, turned into instanced batches on the CPU.
//
// Opaque draws are grouped by shading kind and mesh, whatever their material values: colours
// and parameters travel per instance, so a board of many objects of a few shapes costs a few
// calls. Kinds come in the order the frame first drew them. Transparent draws are sorted back
// to front and drawn one by one.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine::render {

struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
    ShadingValues values;  // the kind's parameters, laid out as it says
    // Inverse transpose of the model's 3x3, so normals stay right under non-uniform scale;
    // computed once per draw here rather than per vertex on the GPU.
    glm::mat3 normalMatrix;
};

struct DrawBatch {
    MeshId mesh = 0;
    const Shading* shading = nullptr;
    bool castsShadow = true;
    int firstInstance = 0;
    int instanceCount = 0;
};

class SceneQueue {
public:
    void Clear();
    void Add(MeshId mesh, const Bounds& meshBounds, const Material& material,
             const glm::mat4& model, const PropertyBlock* overrides);
    // Sorts and batches; instances end up in batch order. `view` orders the transparent draws.
    void Build(const glm::mat4& view);

    const std::vector<InstanceData>& Instances() const { return instances_; }
    const std::vector<DrawBatch>& Opaque() const { return opaque_; }
    const std::vector<DrawBatch>& Transparent() const { return transparent_; }
    // World-space bounds of the opaque draws: what the shadow map must cover.
    const Bounds& OpaqueBounds() const { return opaqueBounds_; }
    bool HasOpaque() const { return hasOpaque_; }
    int DrawCount() const { return static_cast<int>(draws_.size()); }

private:
    struct Draw {
        MeshId mesh;
        const Shading* shading;
        int kindOrder;  // index in shadings_
        bool castsShadow;
        InstanceData instance;
        float viewDepth;
        std::size_t order;  // when it was drawn this frame
    };
    struct DepthOrder {
        float depth;
        std::size_t order;
        DrawBatch batch;
    };

    int KindOrder(const Shading* shading);

    std::vector<Draw> draws_;
    std::vector<const Shading*> shadings_;  // this frame's kinds, in the order first drawn
    std::vector<InstanceData> instances_;
    std::vector<DrawBatch> opaque_;
    std::vector<DrawBatch> transparent_;
    std::vector<DepthOrder> ordered_;  // Build's, its storage kept
    Bounds opaqueBounds_;
    bool hasOpaque_ = false;
};

// An orthographic light view-projection that encloses `bounds`, looking along `direction`.
glm::mat4 FitLightViewProjection(const glm::vec3& direction, const Bounds& bounds);

}  // namespace engine::render
