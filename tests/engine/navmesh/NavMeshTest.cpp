// The nav-mesh: nearest walkable points on convex polygons within a radius, area masks,
// bounds, unwalkable polygons, the surfaces a runtime samples, and content files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshData.h"
#include "engine/navmesh/NavMeshSurface.h"
#include "engine/navmesh/NavMeshTypes.h"
#include "tests/services/save/TempDir.h"

namespace engine {
namespace {

// A 10 x 4 floor at y = 1 (x 0..10, z 0..4, clockwise) and a triangle of area 3 beside it.
std::shared_ptr<NavMeshData> Floor() {
    auto data = std::make_shared<NavMeshData>();
    data->height = 1.0f;
    // Corners are x and z pairs; y comes from the shared height. The number after the corners is
    // the area index, which a mask selects by bit: area 3 needs 1 << 3. The gap between x 10 and x
    // 12 separates the two polygons.
    data->polygons = {{{{0, 0}, {0, 4}, {10, 4}, {10, 0}}, 0}, {{{12, 0}, {16, 0}, {12, 4}}, 3}};
    return data;
}

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(NavMeshDataTest, SamplesTheNearestWalkablePointWithinTheRadius) {
    struct Case {
        const char* what;
        glm::vec3 source;
        float radius;
        int mask;
        bool hit;
        glm::vec3 point;
    };
    // The radius is a distance in three dimensions and includes its limit. From (-3, 1, -4) the
    // corner (0, 1, 0) is sqrt(9 + 16) = 5 away and is hit with radius 5, while a source 3 above
    // the floor misses with 2.5. With area 3 masked out, (13, 1, 1) falls back to the floor's edge
    // at x 10, a distance of 3.
    const Case cases[] = {
        {"above the floor", {5, 3, 2}, 2.5f, NavMeshData::kAllAreas, true, {5, 1, 2}},
        {"beside an edge", {5, 1, -2}, 2.5f, NavMeshData::kAllAreas, true, {5, 1, 0}},
        {"past a corner", {-3, 1, -4}, 5.0f, NavMeshData::kAllAreas, true, {0, 1, 0}},
        {"exactly at the radius", {5, 1, 7}, 3.0f, NavMeshData::kAllAreas, true, {5, 1, 4}},
        {"just out of reach", {5, 1, 7}, 2.99f, NavMeshData::kAllAreas, false, {0, 0, 0}},
        {"the radius counts height", {5, 4, 2}, 2.5f, NavMeshData::kAllAreas, false, {0, 0, 0}},
        {"nearer the triangle", {13, 1, 1}, 1.0f, NavMeshData::kAllAreas, true, {13, 1, 1}},
        {"triangle's area masked out", {13, 1, 1}, 5.0f, 1 << 0, true, {10, 1, 1}},
        {"only the triangle's area", {5, 1, 2}, 10.0f, 1 << 3, true, {12, 1, 2}},
        {"a negative radius", {5, 1, 2}, -1.0f, NavMeshData::kAllAreas, false, {0, 0, 0}},
    };
    auto data = Floor();
    for (const Case& c : cases) {
        NavMeshHit hit = data->SamplePosition(c.source, c.radius, c.mask);
        EXPECT_EQ(hit.hit, c.hit) << c.what;
        // A miss also has a defined result: the position is the origin and the distance is
        // infinite.
        ExpectNear(hit.position, c.point);
        if (c.hit)
            EXPECT_NEAR(hit.distance, glm::length(c.point - c.source), 1e-5f) << c.what;
        else
            EXPECT_TRUE(std::isinf(hit.distance)) << c.what;
    }
}

TEST(NavMeshDataTest, BoundsAndQueriesSkipUnwalkablePolygons) {
    NavMeshData data;
    data.height = 2.0f;
    data.polygons = {
        {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 0},                    // walkable, counter-clockwise
        {{{50, 50}, {60, 50}}, 0},                                // two corners
        {{{-20, 0}, {-10, 0}, {-15, 1}, {-10, 5}, {-20, 5}}, 0},  // not convex
        {{{30, 0}, {31, 0}, {32, 0}}, 0},                         // in a line
    };
    NavMeshBounds bounds = data.sourceBounds();
    // Extents are half sizes, so the 2 by 2 square gives (1, 0, 1), flat in y. Any of the other
    // polygons would have pulled the centre away from it.
    ExpectNear(bounds.center, {1, 2, 1});
    ExpectNear(bounds.extents, {1, 0, 1});
    // This point lies inside the outline of the non-convex polygon, and the square is 15 away, so
    // a hit could only come from a polygon that should be skipped.
    EXPECT_FALSE(data.SamplePosition({-15, 2, 3}, 4.0f, NavMeshData::kAllAreas).hit);
    // A radius of 0 still hits when the source lies on the surface itself.
    EXPECT_TRUE(data.SamplePosition({1, 2, 1}, 0.0f, NavMeshData::kAllAreas).hit);

    const std::vector<std::string> problems = data.Problems();
    // Messages name polygons by their zero-based place in the list; the valid polygon 0 gets none.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "polygon 1: fewer than three corners");
    EXPECT_EQ(problems[1], "polygon 2: not convex, or without area");
    EXPECT_EQ(problems[2], "polygon 3: not convex, or without area");
    EXPECT_EQ(NavMeshData().sourceBounds().extents, glm::vec3(0.0f));
}

class NavMeshQueryTest : public ::testing::Test {
protected:
    NavMeshSurface* Surface(std::shared_ptr<NavMeshData> data) {
        GameObject* object = GameObject::Create("Surface");
        // The object is inactive while the component is added, so the surface does not come up
        // before its data is set. Activating it afterwards enables the surface with the polygons
        // in place.
        object->SetActive(false);
        auto* surface = object->AddComponent<NavMeshSurface>();
        surface->navMeshData = std::move(data);
        object->SetActive(true);
        return surface;
    }
    bool Sample(glm::vec3 at, float radius, NavMeshHit& hit) {
        return NavMesh::SamplePosition(at, hit, radius, NavMesh::AllAreas);
    }

    Runtime runtime;
};

TEST_F(NavMeshQueryTest, OnlyEnabledActiveSurfacesAreSampledTheNearestWinning) {
    NavMeshHit hit;
    EXPECT_FALSE(Sample({5, 1, 2}, 10.0f, hit)) << "no surface yet";
    ExpectNear(hit.position, {0, 0, 0});

    NavMeshSurface* floor = Surface(Floor());
    auto high = std::make_shared<NavMeshData>();
    high->height = 5.0f;
    high->polygons = {{{{0, 0}, {0, 4}, {10, 4}, {10, 0}}, 0}};
    NavMeshSurface* shelf = Surface(high);

    // The source is 1 below the shelf and 3 above the floor, so the shelf wins although both are
    // in reach. Disabling it lets the same query fall through to the floor.
    ASSERT_TRUE(Sample({5, 4, 2}, 10.0f, hit));
    ExpectNear(hit.position, {5, 5, 2});
    shelf->SetEnabled(false);
    ASSERT_TRUE(Sample({5, 4, 2}, 10.0f, hit));
    ExpectNear(hit.position, {5, 1, 2});
    floor->gameObject()->SetActive(false);
    EXPECT_FALSE(Sample({5, 4, 2}, 10.0f, hit));
    // The shelf is enabled again before it is destroyed, so the final miss is due to the
    // destruction and not to the earlier disabling. The floor is still inactive.
    shelf->SetEnabled(true);
    DestroyImmediate(shelf->gameObject());
    EXPECT_FALSE(Sample({5, 4, 2}, 10.0f, hit));
}

TEST_F(NavMeshQueryTest, ASurfaceWarnsOfItsUnwalkablePolygonsAndKeepsTheRest) {
    // The warning is given while the surface comes up, so capturing must start before Surface is
    // called.
    ScopedLogCapture log;
    auto data = Floor();
    // Floor already has polygons 0 and 1, so this one is number 2 in the warning.
    data->polygons.push_back({{{40, 0}, {41, 0}}, 0});
    Surface(data);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "polygon 2: fewer than three corners"));
    NavMeshHit hit;
    EXPECT_TRUE(Sample({5, 1, 2}, 1.0f, hit));
}

TEST(NavMeshContentTest, ASurfaceAndItsDataComeFromContentFiles) {
    // The files name their types as text, so the types must be registered before the load can
    // create them.
    RegisterNavMeshContentTypes();
    Vellmark::SaveManager::Testing::TempDir dir;
    std::filesystem::create_directories(dir / "navmesh");
    Vellmark::SaveManager::Testing::WriteBytes(dir / "navmesh/Floor.json", R"({
        "kind": "asset", "type": "NavMeshData", "height": 1.5,
        "polygons": [{"corners": [[0, 0], [0, 4], [10, 4], [10, 0]], "area": 2}]
    })");
    Vellmark::SaveManager::Testing::WriteBytes(dir / "Surface.json",
                                               R"({"kind": "template", "objects": [
        {"name": "Floor", "components": [
            {"type": "NavMeshSurface", "navMeshData": {"asset": "navmesh/Floor.json"}}]}
    ]})");
    Runtime runtime;
    // The surface refers to its data by a path relative to this root, which is why the file sits
    // in a navmesh folder below it.
    content::AssetDatabase assets{dir.Path()};
    std::vector<content::Error> errors;
    auto source = assets.Load<content::Template>("Surface.json", errors);
    for (const auto& e : errors)
        ADD_FAILURE() << e.ToString();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(content::Instantiate(*source), nullptr);
    NavMeshHit hit;
    // The floor is at 1.5 and the source at 0, so it is within the radius of 2. Its area 2 answers
    // to mask 1 << 2, and the same query with 1 << 0 finds nothing.
    ASSERT_TRUE(NavMesh::SamplePosition({3, 0, 3}, hit, 2.0f, 1 << 2));
    ExpectNear(hit.position, {3, 1.5f, 3});
    EXPECT_EQ(hit.area, 2);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, 2.0f, 1 << 0));
}

}  // namespace
}  // namespace engine
