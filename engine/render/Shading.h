// A kind of surface shading: the GLSL that colours a scene fragment, and the named parameters
// it reads.
//
// The renderer wraps the kind's snippet in its own frame (GlShaders.cpp): the per-instance
// inputs, the light, the shadow lookup and helpers (SurfaceNormal(), Ambient(n), Lit(),
// Noise(p)). The snippet defines `vec4 Shade()`. Every kind has the base colour (vColor,
// property "_Color"); its own parameters travel per instance in kShadingSlots vec4 slots:
// vectors take a whole slot, floats pack into what is left, in the order declared. A
// parameter "grainScale" is written so in content files, set as "_GrainScale" in property
// blocks and read as mGrainScale in the snippet.
//
// Renderers keep a program per kind they meet, keyed by its address: a kind must outlive
// every renderer that drew it, so kinds are made once (function-local statics).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine::render {

constexpr int kShadingSlots = 2;
using ShadingValues = std::array<glm::vec4, kShadingSlots>;

struct ShadingParam {
    std::string name;
    bool vector = false;           // a vec4 (a colour); else a float, kept in x
    glm::vec4 defaultValue{0.0f};  // a float's default in x
    // When set (floats only), each drawn object adds a stable number in [0, objectSpread) from its
    // position, so objects sharing one material still differ.
    float objectSpread = 0.0f;
};

struct ShadingOptions {
    bool transparent = false;  // blended, drawn back to front after the opaque draws
    bool castsShadow = true;   // the default of materials made for this kind
};

class Shading {
public:
    Shading(std::string name, std::string fragment, std::vector<ShadingParam> params = {},
            ShadingOptions options = {});

    Shading(const Shading&) = delete;
    Shading& operator=(const Shading&) = delete;

    const std::string& name() const { return name_; }
    const std::string& fragment() const { return fragment_; }
    const std::vector<ShadingParam>& params() const { return params_; }
    const ShadingOptions& options() const { return options_; }
    const ShadingValues& defaults() const { return defaults_; }
    // Empty when the declaration is sound (the parameters fit the slots, names are usable).
    const std::string& error() const { return error_; }

    // The index of a parameter by its name, or by its property-block name; -1 if none.
    int Find(std::string_view name) const;
    int FindProperty(std::string_view property) const;
    const std::string& PropertyOf(int param) const { return layout_[param].property; }

    glm::vec4 Read(const ShadingValues& values, int param) const;
    // A float parameter takes value.x.
    void Write(ShadingValues& values, int param, const glm::vec4& value) const;
    // Whether a parameter has an object spread, and adding each one's share of `objectNumber`
    // (in [0, 1)).
    bool spreads() const { return spreads_; }
    void Spread(ShadingValues& values, float objectNumber) const;

    // `#define`s naming each parameter's place for the snippet ("#define mSeed vValues1.w").
    std::string GlslAccessors() const;

private:
    struct Place {
        int slot = 0;
        int component = -1;  // -1: the whole vec4
        std::string property;
    };
    void Lay();

    std::string name_;
    std::string fragment_;
    std::vector<ShadingParam> params_;
    ShadingOptions options_;
    std::vector<Place> layout_;
    ShadingValues defaults_{};
    std::string error_;
    bool spreads_ = false;
};

// "grainColor" -> "_GrainColor".
std::string PropertyName(std::string_view param);

}  // namespace engine::render
