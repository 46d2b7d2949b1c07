/*
 * Turns the draws recorded for a frame into instanced batches and fits the light's matrix around a
 * box. Add resolves a draw's material and instance data and widens the box around opaque geometry;
 * Build then sorts the draws, lays their instances out in that order and makes batches that refer
 * to them by first index and count. Clear starts the next frame. Draws and batches keep raw
 * Shading pointers, so the shadings must outlive them.
 */
#include "engine/render/SceneQueue.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

// A stable per-object number in [0, 1) from its position, for kinds whose parameters vary per
// object.
float PositionSeed(const glm::mat4& model) {
    glm::vec3 t{model[3]};
    float h = std::sin(glm::dot(t, glm::vec3(12.9898f, 78.233f, 37.719f))) * 43758.5453f;
    return h - std::floor(h);
}

InstanceData MakeInstance(const Material& m, const glm::mat4& model) {
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1) a
    // normal's x is halved. The model's 3x3 part must be invertible.
    InstanceData d{model, m.color, m.values, glm::transpose(glm::inverse(glm::mat3(model)))};
    if (m.shading->spreads()) m.shading->Spread(d.values, PositionSeed(model));
    return d;
}

void Grow(Bounds& b, bool& any, const Bounds& local, const glm::mat4& model) {
    for (int i = 0; i < 8; ++i) {
        // Bits of i pick the corner: 5 is max x, min y, max z. All eight are transformed because
        // rotation can make any of them the extreme.
        glm::vec3 corner{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                         (i & 4) ? local.max.z : local.min.z};
        glm::vec3 w = glm::vec3(model * glm::vec4(corner, 1.0f));
        // The first corner replaces the default box, which would otherwise pull the origin in.
        if (!any) {
            b = {w, w};
            any = true;
        }
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
}

}  // namespace

void SceneQueue::Clear() {
    draws_.clear();
    shadings_.clear();
    instances_.clear();
    opaque_.clear();
    transparent_.clear();
    opaqueBounds_ = {};
    hasOpaque_ = false;
}

void SceneQueue::Add(MeshId mesh, const Bounds& meshBounds, const Material& material,
                     const glm::mat4& model, const PropertyBlock* overrides) {
    Material m = overrides ? material.With(*overrides) : material;
    draws_.push_back(
        {mesh, m.shading, KindOrder(m.shading), m.castsShadow, MakeInstance(m, model), 0.0f, 0});
    if (!m.shading->options().transparent) Grow(opaqueBounds_, hasOpaque_, meshBounds, model);
}

// Numbers kinds by first appearance since Clear, so A, B, A gives 0, 1, 0, and sorting does not
// depend on pointer addresses.
int SceneQueue::KindOrder(const Shading* shading) {
    for (std::size_t i = 0; i < shadings_.size(); ++i) {
        if (shadings_[i] == shading) return static_cast<int>(i);
    }
    shadings_.push_back(shading);
    return static_cast<int>(shadings_.size() - 1);
}

void SceneQueue::Build(const glm::mat4& view) {
    for (std::size_t i = 0; i < draws_.size(); ++i) {
        draws_[i].viewDepth = (view * draws_[i].instance.model[3]).z;  // more negative = farther
        draws_[i].order = i;
    }
    // The order drawn breaks ties, as a stable sort would, without its buffer every frame.
    auto key = [](const Draw& d) {
        bool transparent = d.shading->options().transparent;
        // For opaque draws the key puts equal kind, mesh and shadow flag side by side, casters
        // first; the merging below relies on it.
        return std::make_tuple(transparent, d.kindOrder, transparent ? 0u : d.mesh,
                               transparent ? 0 : !d.castsShadow, transparent ? d.viewDepth : 0.0f,
                               d.order);
    };
    std::sort(draws_.begin(), draws_.end(),
              [&](const Draw& a, const Draw& b) { return key(a) < key(b); });
    instances_.clear();
    opaque_.clear();
    transparent_.clear();
    for (const Draw& d : draws_) {
        int index = static_cast<int>(instances_.size());
        instances_.push_back(d.instance);
        if (d.shading->options().transparent) {
            transparent_.push_back({d.mesh, d.shading, false, index, 1});
            continue;
        }
        // After the sort, comparing with the last batch is enough: three matching draws at indices
        // 0 to 2 become one batch with first 0 and count 3.
        DrawBatch* last = opaque_.empty() ? nullptr : &opaque_.back();
        if (last && last->mesh == d.mesh && last->shading == d.shading &&
            last->castsShadow == d.castsShadow) {
            ++last->instanceCount;
        } else {
            opaque_.push_back({d.mesh, d.shading, d.castsShadow, index, 1});
        }
    }
    // Nearest batches first, so the depth test rejects most of what lies behind them
    // before its shader runs.
    auto meanDepth = [&](const DrawBatch& b) {
        float sum = 0.0f;
        for (int i = 0; i < b.instanceCount; ++i)
            sum += (view * instances_[b.firstInstance + i].model[3]).z;
        return sum / static_cast<float>(b.instanceCount);
    };
    ordered_.clear();
    for (std::size_t i = 0; i < opaque_.size(); ++i)
        ordered_.push_back({meanDepth(opaque_[i]), i, opaque_[i]});
    std::sort(ordered_.begin(), ordered_.end(), [](const DepthOrder& a, const DepthOrder& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;  // ties as they were
    });
    // Just the batches move; their first indices still point into the unchanged instances_.
    for (std::size_t i = 0; i < ordered_.size(); ++i)
        opaque_[i] = ordered_[i].batch;
}

glm::mat4 FitLightViewProjection(const glm::vec3& direction, const Bounds& bounds) {
    glm::vec3 dir = glm::normalize(direction);
    glm::vec3 centre = bounds.Center();
    // The floor keeps the eye apart from the centre when the box is a point. A 3x4x12 box has
    // diagonal 13, so radius 6.5 and the eye 13 away.
    float radius = std::max(glm::length(bounds.Size()) * 0.5f, 0.01f);
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light uses z.
    glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(centre - dir * radius * 2.0f, centre, up);
    glm::vec3 lo{1e30f}, hi{-1e30f};
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner{(i & 1) ? bounds.max.x : bounds.min.x,
                         (i & 2) ? bounds.max.y : bounds.min.y,
                         (i & 4) ? bounds.max.z : bounds.min.z};
        glm::vec3 v = glm::vec3(view * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    const float pad = radius * 0.02f;
    glm::mat4 projection =
        glm::ortho(lo.x - pad, hi.x + pad, lo.y - pad, hi.y + pad, -hi.z - pad, -lo.z + pad);
    return projection * view;
}

}  // namespace engine::render
