/*
 * Decides whether a mesh is closed by counting directed edges. Vertices are first welded by
 * position, so seams in normals or uvs don't look like borders. Each triangle then records its
 * three edges, and every edge must occur once and be matched by one occurrence of its reverse.
 */
#include "engine/render/MeshTopology.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace engine::render {
namespace {

// Positions closer than a tenth of a millimetre at unit scale are one vertex.
std::vector<std::uint32_t> WeldedIds(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, std::uint32_t> ids;
    std::vector<std::uint32_t> welded;
    welded.reserve(mesh.positions.size());
    for (const glm::vec3& p : mesh.positions) {
        auto key = std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                                   std::lround(p.z * 1e4f));
        // The map's size is the next free id. For a position already present, emplace inserts
        // nothing and returns the earlier entry, so duplicates share the first id; x values
        // 0.12341 and 0.12344 both round to 1234.
        welded.push_back(ids.emplace(key, static_cast<std::uint32_t>(ids.size())).first->second);
    }
    return welded;
}

}  // namespace

bool IsClosedSurface(const Mesh& mesh) {
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) return false;
    std::vector<std::uint32_t> w = WeldedIds(mesh);
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        std::uint32_t v[3];
        for (int k = 0; k < 3; ++k) {
            std::uint32_t index = mesh.indices[t + k];
            // An index past the vertices makes the mesh not closed, and is caught before the
            // lookup.
            if (index >= w.size()) return false;
            v[k] = w[index];
        }
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;
        for (int e = 0; e < 3; ++e)
            ++edges[{v[e], v[(e + 1) % 3]}];
    }
    // A mesh made up only of collapsed triangles encloses nothing.
    if (edges.empty()) return false;
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        // A missing reverse is an open border; a count above one means several triangles run along
        // the edge in the same direction.
        if (count != 1 || reverse == edges.end() || reverse->second != 1) return false;
    }
    return true;
}

}  // namespace engine::render
