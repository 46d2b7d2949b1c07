// Overlay geometry: fill amounts and texture batching.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/render/OverlayBuilder.h"

namespace engine::render {
namespace {

// Adds up half the cross product of each triangle's two edges. The absolute value makes winding
// irrelevant, and overlapping triangles count twice. Writing the bound as i + 2 < size avoids an
// unsigned wrap when there are no vertices.
float Area(const OverlayBuilder& overlay) {
    float area = 0.0f;
    const auto& v = overlay.Vertices();
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        glm::vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

glm::vec2 MinPosition(const OverlayBuilder& o) {
    // Starts beyond any coordinate used here, so the first vertex replaces it; with no vertices
    // the start value itself is returned.
    glm::vec2 m{1e9f};
    for (const auto& v : o.Vertices())
        m = glm::min(m, v.position);
    return m;
}
glm::vec2 MaxPosition(const OverlayBuilder& o) {
    glm::vec2 m{-1e9f};
    for (const auto& v : o.Vertices())
        m = glm::max(m, v.position);
    return m;
}

// Position then size: x runs from 10 to 210 and y from 20 to 60.
const Rect kRect{10, 20, 200, 40};

TEST(OverlayFill, HorizontalGrowsFromTheLeftOrRight) {
    OverlayBuilder o;
    o.AddImage(kRect, 0, glm::vec4(1), {FillMethod::Horizontal, 0.25f});
    EXPECT_EQ(MinPosition(o), glm::vec2(10, 20));
    // A quarter of the width of 200 is 50, so the right edge lands at 10 + 50 = 60.
    EXPECT_EQ(MaxPosition(o), glm::vec2(60, 60));
    float maxU = 0;
    for (const auto& v : o.Vertices())
        maxU = std::max(maxU, v.uv.x);
    EXPECT_FLOAT_EQ(maxU, 0.25f) << "the image is cropped, not squeezed";

    // Without clearing, the extremes below would also cover the first image.
    o.Clear();
    // The last flag fills from the right: the strip of 50 ends at 210 and so begins at 160.
    o.AddImage(kRect, 0, glm::vec4(1), {FillMethod::Horizontal, 0.25f, true});
    EXPECT_EQ(MinPosition(o), glm::vec2(160, 20));
    EXPECT_EQ(MaxPosition(o), glm::vec2(210, 60));
}

TEST(OverlayFill, VerticalGrowsFromTheBottom) {
    OverlayBuilder o;
    o.AddImage(kRect, 0, glm::vec4(1), {FillMethod::Vertical, 0.5f});
    // With y pointing down, the lower half of 20 to 60 is 40 to 60.
    EXPECT_EQ(MinPosition(o), glm::vec2(10, 40));
    EXPECT_EQ(MaxPosition(o), glm::vec2(210, 60));
}

// The share is kept apart from the amount because the two agree on a square only at multiples of
// an eighth. A sixteenth of a turn, 22.5 degrees, would cover about 5.2 percent of the area and
// not 6.25.
struct RadialCase {
    const char* name;
    float amount;
    float expectedShare;
};

void PrintTo(const RadialCase& c, std::ostream* out) {
    *out << c.name << " (amount " << c.amount << ", share " << c.expectedShare << ")";
}

class OverlayRadialTest : public ::testing::TestWithParam<RadialCase> {};

TEST_P(OverlayRadialTest, CoversItsShareOfTheRect) {
    OverlayBuilder o;
    const Rect square{0, 0, 100, 100};
    o.AddImage(square, 0, glm::vec4(1), {FillMethod::Radial, GetParam().amount});
    // The tolerance of 1 is a ten-thousandth of the square's area, enough for rounding in the edge
    // points.
    EXPECT_NEAR(Area(o), 10000.0f * GetParam().expectedShare, 1.0f);
}

// On a square, a quarter turn from the top covers a quarter; an eighth covers an eighth.
INSTANTIATE_TEST_SUITE_P(Amounts, OverlayRadialTest,
                         ::testing::Values(RadialCase{"Full", 1.0f, 1.0f},
                                           RadialCase{"Half", 0.5f, 0.5f},
                                           RadialCase{"Quarter", 0.25f, 0.25f},
                                           RadialCase{"Eighth", 0.125f, 0.125f},
                                           RadialCase{"Empty", 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OverlayFill, RadialStartsAtTheTopAndTurnsClockwise) {
    OverlayBuilder o;
    o.AddImage({0, 0, 100, 100}, 0, glm::vec4(1), {FillMethod::Radial, 0.25f});
    // A clockwise quarter from twelve o'clock covers the top-right quadrant only (y is down).
    glm::vec2 lo = MinPosition(o), hi = MaxPosition(o);
    EXPECT_NEAR(lo.x, 50, 1e-3f);
    EXPECT_NEAR(lo.y, 0, 1e-3f);
    EXPECT_NEAR(hi.x, 100, 1e-3f);
    EXPECT_NEAR(hi.y, 50, 1e-3f);
}

TEST(OverlayBatching, SplitsOnlyWhenTheTextureChanges) {
    OverlayBuilder o;
    o.AddImage(kRect, 0, glm::vec4(1), {});
    o.AddImage(kRect, 0, glm::vec4(1), {});
    o.AddImage(kRect, 7, glm::vec4(1), {});
    // The texture is 0 again, but this image must not join the first batch, or it would be drawn
    // before the image with texture 7 that it has to cover.
    o.AddImage(kRect, 0, glm::vec4(1), {});
    ASSERT_EQ(o.Batches().size(), 3u);
    // Each full image is two triangles, six vertices. The first batch holds two images, 12
    // vertices, the second 6, and so the third starts at 18.
    EXPECT_EQ(o.Batches()[0].vertexCount, 12);
    EXPECT_EQ(o.Batches()[1].texture, 7u);
    EXPECT_EQ(o.Batches()[2].firstVertex, 18);
    // Images are counted, not batches.
    EXPECT_EQ(o.ShapeCount(), 4);
}

TEST(OverlayFill, EmptyFillDrawsNothing) {
    OverlayBuilder o;
    o.AddImage(kRect, 0, glm::vec4(1), {FillMethod::Horizontal, 0.0f});
    EXPECT_TRUE(o.Vertices().empty());
    // Not even a batch of zero vertices may be left behind.
    EXPECT_TRUE(o.Batches().empty());
}

}  // namespace
}  // namespace engine::render
