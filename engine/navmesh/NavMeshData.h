// NavMeshData: where agents may walk, as convex polygons on one horizontal plane.
//
// The plane is y = `height`; each polygon lists its corners as (x, z) in order, either way
// round, and belongs to an area (0 to 31) that queries can leave out by mask. Corners are
// world coordinates: the data do not move with the object that holds them. A polygon with
// fewer than three corners, or one that is not convex, is not walkable: queries skip it and
// Problems() names it, so content can report it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/Asset.h"

namespace engine {

struct NavMeshPolygon {
    std::vector<glm::vec2> corners;  // (x, z)
    int area = 0;
};

// An axis-aligned box: its centre and half its size along each axis.
struct NavMeshBounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};
};

// A point found on the nav-mesh. A failed query leaves `hit` false, the position at zero and
// the distance infinite.
struct NavMeshHit {
    glm::vec3 position{0.0f};
    float distance = 0.0f;
    int area = 0;
    bool hit = false;
};

class NavMeshData : public content::Asset {
public:
    static constexpr int kAllAreas = -1;
    static constexpr int kMaxAreas = 32;

    float height = 0.0f;
    std::vector<NavMeshPolygon> polygons;

    // The box around every walkable polygon, flat in y; all zero with none.
    NavMeshBounds sourceBounds() const;
    // The walkable point nearest `source` within `maxDistance` (measured in 3D), on the
    // polygons whose area is in `areaMask`.
    NavMeshHit SamplePosition(glm::vec3 source, float maxDistance, int areaMask) const;
    // What makes a polygon unwalkable, one line each ("polygon 2: not convex"); empty if none.
    std::vector<std::string> Problems() const;

    static bool IsWalkable(const NavMeshPolygon& polygon);
};

}  // namespace engine
