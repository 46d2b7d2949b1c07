// Which procedural mesh a renderer draws: a generator and the numbers that shape it.
//
// Two renderers asking for the same generator with the same numbers share one uploaded mesh
// (see MeshLibrary), so a board of a hundred equal pieces uploads one.
#pragma once

#include <string_view>

#include "engine/graphics/MeshGenerator.h"

namespace engine {

struct MeshAsset {
    const MeshGenerator* generator = nullptr;  // none: nothing to draw
    MeshParams params{};                       // in the generator's order; unused entries 0

    // The generator with its default numbers.
    static MeshAsset Of(const MeshGenerator& generator);
    static MeshAsset Cylinder(float radius, float height, int segments = 32);
    static MeshAsset Sphere(float radius, int segments = 32, int rings = 16);
    static MeshAsset Quad(float width, float height);

    bool Is(const MeshGenerator& g) const { return generator == &g; }
    // A number by its name; false (and no change) when the generator has no such parameter.
    bool Set(std::string_view param, float value);
    float Get(std::string_view param) const;  // 0 for a name the generator does not have

    // The triangles for this asset (empty without a generator).
    render::Mesh Build() const;

    friend bool operator==(const MeshAsset& a, const MeshAsset& b) {
        return a.generator == b.generator && a.params == b.params;
    }
    // Any strict order will do for the library's map; the generator's address decides first.
    friend bool operator<(const MeshAsset& a, const MeshAsset& b);
};

}  // namespace engine
