#include "engine/render/SceneQueue.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

// A stable per-object number from its position, so planks that share a material still show
// different grain.
float PositionSeed(const glm::mat4& model) {
    glm::vec3 t{model[3]};
    float h = std::sin(glm::dot(t, glm::vec3(12.9898f, 78.233f, 37.719f))) * 43758.5453f;
    return h - std::floor(h);
}

InstanceData MakeInstance(const Material& m, const glm::mat4& model) {
    InstanceData d{model, m.color, m.wood.grainColor, glm::vec4(0.0f),
                   glm::transpose(glm::inverse(glm::mat3(model)))};
    if (m.kind == MaterialKind::Wood) {
        d.params = {m.wood.grainScale, m.wood.ringFrequency, m.wood.grainStrength,
                    m.wood.seed + PositionSeed(model) * 7.0f};
    } else if (m.kind == MaterialKind::Metal) {
        d.params = {m.metal.metallic, m.metal.roughness, 0.0f, 0.0f};
    }
    return d;
}

void Grow(Bounds& b, bool& any, const Bounds& local, const glm::mat4& model) {
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                         (i & 4) ? local.max.z : local.min.z};
        glm::vec3 w = glm::vec3(model * glm::vec4(corner, 1.0f));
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
    instances_.clear();
    opaque_.clear();
    transparent_.clear();
    opaqueBounds_ = {};
    hasOpaque_ = false;
}

void SceneQueue::Add(MeshId mesh, const Bounds& meshBounds, const Material& material,
                     const glm::mat4& model, const PropertyBlock* overrides) {
    Material m = overrides ? material.With(*overrides) : material;
    draws_.push_back({mesh, m.kind, m.castsShadow, MakeInstance(m, model), 0.0f});
    if (m.kind != MaterialKind::Transparent) Grow(opaqueBounds_, hasOpaque_, meshBounds, model);
}

void SceneQueue::Build(const glm::mat4& view) {
    for (Draw& d : draws_)
        d.viewDepth = (view * d.instance.model[3]).z;  // more negative = farther
    auto key = [](const Draw& d) {
        bool transparent = d.kind == MaterialKind::Transparent;
        return std::make_tuple(transparent, static_cast<int>(d.kind), transparent ? 0u : d.mesh,
                               transparent ? 0 : !d.castsShadow, transparent ? d.viewDepth : 0.0f);
    };
    std::stable_sort(draws_.begin(), draws_.end(),
                     [&](const Draw& a, const Draw& b) { return key(a) < key(b); });
    instances_.clear();
    opaque_.clear();
    transparent_.clear();
    for (const Draw& d : draws_) {
        int index = static_cast<int>(instances_.size());
        instances_.push_back(d.instance);
        if (d.kind == MaterialKind::Transparent) {
            transparent_.push_back({d.mesh, d.kind, false, index, 1});
            continue;
        }
        DrawBatch* last = opaque_.empty() ? nullptr : &opaque_.back();
        if (last && last->mesh == d.mesh && last->kind == d.kind &&
            last->castsShadow == d.castsShadow) {
            ++last->instanceCount;
        } else {
            opaque_.push_back({d.mesh, d.kind, d.castsShadow, index, 1});
        }
    }
    // Nearest batches first, so the depth test rejects most of the board behind the planks
    // before its shader runs.
    auto meanDepth = [&](const DrawBatch& b) {
        float sum = 0.0f;
        for (int i = 0; i < b.instanceCount; ++i)
            sum += (view * instances_[b.firstInstance + i].model[3]).z;
        return sum / static_cast<float>(b.instanceCount);
    };
    std::vector<std::pair<float, DrawBatch>> ordered;
    for (const DrawBatch& b : opaque_)
        ordered.push_back({meanDepth(b), b});
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < ordered.size(); ++i)
        opaque_[i] = ordered[i].second;
}

glm::mat4 FitLightViewProjection(const glm::vec3& direction, const Bounds& bounds) {
    glm::vec3 dir = glm::normalize(direction);
    glm::vec3 centre = bounds.Center();
    float radius = std::max(glm::length(bounds.Size()) * 0.5f, 0.01f);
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
