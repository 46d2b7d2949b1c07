// Surface description of a draw: a shading kind, the base colour and the kind's parameters.
//
// Parameters are named by the kind (see Shading.h); property blocks and content files address
// them by name, so the engine knows only the base colour, "_Color".
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/PropertyBlock.h"
#include "engine/render/Shading.h"

namespace engine::render {

constexpr std::string_view kPropertyColor = "_Color";

struct Material {
    // The engine's lit metal with its defaults.
    Material();
    explicit Material(const Shading& shading, const glm::vec4& color = {0.9f, 0.7f, 0.45f, 1.0f});

    const Shading* shading;  // never null; see Shading.h for its lifetime
    glm::vec4 color;         // base colour; alpha matters for transparent kinds
    ShadingValues values;    // the kind's parameters, laid out as it says
    bool castsShadow;

    static Material Metal(const glm::vec4& color, float roughness = 0.3f);
    static Material Unlit(const glm::vec4& color);
    static Material Transparent(const glm::vec4& color);

    // A parameter of the kind by name; false (and no change) for a name it does not have. A
    // float parameter takes value.x.
    bool Set(std::string_view param, const glm::vec4& value);
    bool Set(std::string_view param, float value) { return Set(param, glm::vec4(value, 0, 0, 0)); }
    // The parameter's value (a float in x); zero for a name the kind does not have.
    glm::vec4 GetVector(std::string_view param) const;
    float GetFloat(std::string_view param) const { return GetVector(param).x; }

    // This material with the block's named properties applied; unknown names are ignored.
    Material With(const PropertyBlock& block) const;
};

}  // namespace engine::render
