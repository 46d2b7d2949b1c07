/*
 * Builds a screw around the Z axis: the head stands on z = 0 and rises to its flat top, and the
 * shaft hangs below. The sample angles are worked out first, because they include the slot's
 * corners, and the builder then uses them for each ring. Vertex i therefore lies at the same angle
 * in any two rings, which lets strips join them index by index. The slotted top comes first, then
 * the rim, then either a threaded shaft with a tip or a plain disc. The generator and ScrewMesh
 * pass the same shape as an ordered list of numbers.
 */
#include "art/ScrewMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/MeshBuilder.h"

namespace art {
namespace {

using engine::render::Mesh;
using engine::render::MeshBuilder;

constexpr float kTwoPi = 6.28318530718f;

// Distance from the centre to the slot's outline along direction `angle`. Both slot shapes are
// star-shaped around the centre, so each direction meets the outline once.
float SlotExit(float angle, float armLength, float halfWidth, SlotKind kind) {
    // Distance to the edge of a centred rectangle with half sizes ax and ay. The ray reaches the x
    // side at ax / |cos| and the y side at ay / |sin|, and leaves at the nearer one. A ray
    // parallel to a side never meets it, so that distance becomes the largest float and loses the
    // min.
    auto rectExit = [&](float ax, float ay) {
        float c = std::abs(std::cos(angle)), s = std::abs(std::sin(angle));
        float tx = c > 1e-6f ? ax / c : std::numeric_limits<float>::max();
        float ty = s > 1e-6f ? ay / s : std::numeric_limits<float>::max();
        return std::min(tx, ty);
    };
    float t = rectExit(armLength, halfWidth);
    // A cross is two rectangles laid over each other, so the farther exit counts. With arm 0.4 and
    // half width 0.1, straight up gives 0.1 for the first and 0.4 for the second, hence 0.4.
    if (kind == SlotKind::Cross) t = std::max(t, rectExit(halfWidth, armLength));
    return t;
}

// Sample angles around the axis: an even spread plus the slot's corners, so the slot outline is
// exact and every ring shares the same angles (no cracks between rings).
std::vector<float> SampleAngles(int segments, float armLength, float halfWidth, SlotKind kind) {
    std::vector<float> angles;
    for (int i = 0; i < segments; ++i)
        angles.push_back(kTwoPi * static_cast<float>(i) / segments);
    std::vector<glm::vec2> corners = {{armLength, halfWidth},
                                      {-armLength, halfWidth},
                                      {-armLength, -halfWidth},
                                      {armLength, -halfWidth}};
    if (kind == SlotKind::Cross) {
        // Swapping x and y gives the corners of the upright arm. The loop runs over a copy because
        // push_back may reallocate the vector and invalidate its iterators.
        for (glm::vec2 c : std::vector<glm::vec2>(corners))
            corners.push_back({c.y, c.x});
        // The four inner corners, where the arms of the cross meet.
        for (float sx : {-1.0f, 1.0f}) {
            for (float sy : {-1.0f, 1.0f})
                corners.push_back({sx * halfWidth, sy * halfWidth});
        }
    }
    for (glm::vec2 c : corners) {
        float a = std::atan2(c.y, c.x);
        // atan2 returns negative angles for the lower half; they move up a full turn so that the
        // sort runs once around from 0.
        angles.push_back(a < 0.0f ? a + kTwoPi : a);
    }
    std::sort(angles.begin(), angles.end());
    std::vector<float> unique;
    // Drops angles that nearly repeat their neighbour, which would produce sliver triangles. With
    // 8 segments, for instance, a cross's inner corners at 45 degrees fall on angles already in
    // the list.
    for (float a : angles) {
        if (unique.empty() || a - unique.back() > 1e-4f) unique.push_back(a);
    }
    // The same test across the seam: an angle just below a full turn repeats the first one.
    if (unique.size() > 1 && kTwoPi - unique.back() + unique.front() < 1e-4f) unique.pop_back();
    return unique;
}

struct ProfilePoint {
    float radius;
    float z;
    glm::vec2 normal;  // (outward, up)
};

// Collects the screw's vertices and triangles. The angles must be sorted and free of repeats,
// since neighbours in the list become neighbours on the surface and the last one joins the first.
class ScrewBuilder {
public:
    ScrewBuilder(const ScrewShape& shape, std::vector<float> angles)
        : shape_(shape), angles_(std::move(angles)), n_(static_cast<int>(angles_.size())) {}

    enum class Style { Plain, Thread, ThreadPositionOnly };

    // A ring of vertices at one profile point. Thread rings follow the helix in radius and
    // normal; ThreadPositionOnly rings meet the thread's edge while keeping their own normal.
    std::vector<std::uint32_t> Ring(const ProfilePoint& p, Style style) {
        std::vector<std::uint32_t> ids;
        for (int i = 0; i < n_; ++i) {
            float a = angles_[i];
            glm::vec2 dir{std::cos(a), std::sin(a)};
            float r = p.radius;
            glm::vec3 normal{dir * p.normal.x, p.normal.y};
            if (style != Style::Plain) {
                // The phase gains one cycle per turn and one per pitch downward, so the crest
                // winds as a right-handed helix and the ring closes without a step. At 90 degrees,
                // z = 0 gives phase 90 and the full depth outward; half a pitch lower it is 270
                // and the full depth inward.
                float phase = kTwoPi * (-p.z / kPitch + a / kTwoPi);
                r += ThreadDepth() * std::sin(phase);
                float drdz = -ThreadDepth() * kTwoPi / kPitch * std::cos(phase);
                // For a radius that changes with z, the surface normal is (1, -dr/dz) in the
                // outward and up directions.
                if (style == Style::Thread) normal = {dir, -drdz};
            }
            float u = a / kTwoPi;
            ids.push_back(builder_.AddVertex({dir * r, p.z}, normal, {u, p.z}));
        }
        return ids;
    }

    // Joins two rings of n_ vertices each; the modulo closes the band between the last angle and
    // the first.
    void Strip(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        for (int i = 0; i < n_; ++i) {
            int j = (i + 1) % n_;
            builder_.AddQuad(a[i], a[j], b[j], b[i]);
        }
    }

    void Fan(glm::vec3 centre, glm::vec3 normal, const std::vector<std::uint32_t>& ring) {
        std::uint32_t c = builder_.AddVertex(centre, normal, {0.5f, 0.5f});
        for (int i = 0; i < n_; ++i)
            builder_.AddTriangle(c, ring[i], ring[(i + 1) % n_]);
    }

    // Connected rings of one smooth section.
    void Section(const std::vector<ProfilePoint>& points, Style style = Style::Plain) {
        // Neighbouring strips share the ring between them, so its normals blend across the join. A
        // hard edge needs a second ring at the same place with another normal. At least one point
        // is required.
        std::vector<std::uint32_t> previous = Ring(points[0], style);
        for (std::size_t k = 1; k < points.size(); ++k) {
            std::vector<std::uint32_t> next = Ring(points[k], style);
            Strip(previous, next);
            previous = std::move(next);
        }
    }

    void TopWithSlot(float topRadius);
    void Shaft();

    Mesh Take() { return builder_.Take(); }

    // The depth follows the shaft's radius, swinging it between 0.82 and 1.18 of its value, while
    // the pitch below is a fixed length.
    float ThreadDepth() const { return shape_.shaftRadius * 0.18f; }
    static constexpr float kPitch = 0.08f;
    // Rings per turn of the thread: it is a few pixels wide on a phone, and the thread's rings
    // were most of the triangles a board draws.
    static constexpr float kRingsPerTurn = 2.0f;

private:
    ScrewShape shape_;
    // Declared before n_, which is initialised from this member's size after the constructor has
    // moved the angles in.
    std::vector<float> angles_;
    int n_;
    MeshBuilder builder_;
};

void ScrewBuilder::TopWithSlot(float topRadius) {
    const float h = shape_.headHeight;
    const float floorZ = h - shape_.slotDepth;
    // Must equal the arm length MakeScrew gives to SampleAngles; otherwise the sampled angles
    // would miss the slot's corners and cut them off.
    const float arm = topRadius * 0.82f;
    const float halfWidth = shape_.slotWidth * 0.5f;
    std::vector<glm::vec2> inner;
    for (float a : angles_) {
        float t = SlotExit(a, arm, halfWidth, shape_.slot);
        inner.push_back(glm::vec2{std::cos(a), std::sin(a)} * t);
    }
    const glm::vec3 up{0, 0, 1};
    std::vector<std::uint32_t> outerIds, innerIds, floorIds;
    for (int i = 0; i < n_; ++i) {
        glm::vec2 dir{std::cos(angles_[i]), std::sin(angles_[i])};
        outerIds.push_back(builder_.AddVertex({dir * topRadius, h}, up, dir * 0.5f + 0.5f));
        innerIds.push_back(builder_.AddVertex({inner[i], h}, up, inner[i] + 0.5f));
        floorIds.push_back(builder_.AddVertex({inner[i], floorZ}, up, inner[i] + 0.5f));
    }
    Strip(outerIds, innerIds);
    // Walls: flat per segment, facing into the slot.
    for (int i = 0; i < n_; ++i) {
        int j = (i + 1) % n_;
        // The wall's normal is the edge turned a quarter, flipped if it points away from the
        // centre. From (0.4, 0.1) to (0.1, 0.1) it is (0, -0.3), and its dot product with (-0.5,
        // -0.2) is 0.06, so it stays. Only the sign matters, so toCentre need not be halved.
        glm::vec2 edge = inner[j] - inner[i];
        glm::vec2 toCentre = -(inner[i] + inner[j]);
        glm::vec2 n{-edge.y, edge.x};
        if (glm::dot(n, toCentre) < 0.0f) n = -n;
        glm::vec3 normal{n, 0.0f};
        std::uint32_t a = builder_.AddVertex({inner[i], h}, normal, {0, 1});
        std::uint32_t b = builder_.AddVertex({inner[j], h}, normal, {1, 1});
        std::uint32_t c = builder_.AddVertex({inner[j], floorZ}, normal, {1, 0});
        std::uint32_t d = builder_.AddVertex({inner[i], floorZ}, normal, {0, 0});
        builder_.AddQuad(a, b, c, d);
    }
    // A fan from the centre covers even the cross-shaped floor, because every outline point can be
    // seen from there.
    Fan({0, 0, floorZ}, up, floorIds);
}

void ScrewBuilder::Shaft() {
    const float rs = shape_.shaftRadius;
    const float length = shape_.threadLength;
    // Underside of the head, then the threaded shaft, then a cone for the tip.
    Strip(Ring({shape_.headRadius, 0.0f, {0, -1}}, Style::Plain),
          Ring({rs, 0.0f, {0, -1}}, Style::ThreadPositionOnly));
    // Rounds up so that rings are never farther apart than half a pitch, with at least two steps:
    // a length of 0.5 gives 12.5, so 13 steps and 14 rings.
    const int steps = std::max(2, static_cast<int>(std::ceil(length / kPitch * kRingsPerTurn)));
    std::vector<ProfilePoint> shaft;
    for (int k = 0; k <= steps; ++k)
        shaft.push_back({rs, -length * k / steps, {1, 0}});
    Section(shaft, Style::Thread);
    const float tipLength = rs * 1.4f;
    // At right angles to the cone's slope, which runs from (rs, 0) to (0, -tipLength).
    glm::vec2 coneNormal = glm::normalize(glm::vec2{tipLength, -rs});
    // Repeats the position of the shaft's last ring, wavy edge included, so the cone closes
    // without a gap but has its own shading. The tip reaches 1.4 shaft radii below threadLength.
    std::vector<std::uint32_t> last = Ring({rs, -length, coneNormal}, Style::ThreadPositionOnly);
    Fan({0, 0, -length - tipLength}, {0, 0, -1}, last);
}

}  // namespace

Mesh MakeScrew(const ScrewShape& shape) {
    const float topRadius = shape.headRadius * 0.78f;
    const float armLength = topRadius * 0.82f;
    ScrewBuilder screw(shape, SampleAngles(std::max(8, shape.segments), armLength,
                                           shape.slotWidth * 0.5f, shape.slot));
    screw.TopWithSlot(topRadius);

    // The rounded rim from the flat top down to the side, as a quarter ellipse.
    const float h = shape.headHeight;
    const float rimBase = h * 0.35f;
    const float rx = shape.headRadius - topRadius, rz = h - rimBase;
    std::vector<ProfilePoint> rim;
    const int rimSteps = 3;
    for (int k = 0; k <= rimSteps; ++k) {
        // Runs from 90 degrees, at the edge of the flat top, through 60 and 30 to 0, at the full
        // head radius.
        float phi = glm::half_pi<float>() * (1.0f - static_cast<float>(k) / rimSteps);
        // An ellipse's normal divides by its radii instead of multiplying. It starts pointing up,
        // like the flat top, and ends pointing outward, like the straight side added after the
        // loop, so neither join shows a crease.
        glm::vec2 n = glm::normalize(glm::vec2{std::cos(phi) / rx, std::sin(phi) / rz});
        rim.push_back({topRadius + rx * std::cos(phi), rimBase + rz * std::sin(phi), n});
    }
    rim.push_back({shape.headRadius, 0.0f, {1, 0}});
    screw.Section(rim);

    if (shape.threadLength > 0.0f) {
        screw.Shaft();
    } else {
        // With no thread, a disc closes the head. It gets its own ring facing down, since the
        // rim's last ring faces outward.
        std::vector<std::uint32_t> rimBottom =
            screw.Ring({shape.headRadius, 0.0f, {0, -1}}, ScrewBuilder::Style::Plain);
        screw.Fan({0, 0, 0}, {0, 0, -1}, rimBottom);
    }
    return screw.Take();
}

const engine::MeshGenerator& ScrewGenerator() {
    static const ScrewShape d;
    static const engine::MeshGenerator screw{
        "Screw",
        {{"headRadius", d.headRadius},
         {"headHeight", d.headHeight},
         {"slotWidth", d.slotWidth},
         {"slotDepth", d.slotDepth},
         {"straightSlot", 0, 0, 1},
         {"shaftRadius", d.shaftRadius},
         {"threadLength", d.threadLength},
         {"segments", static_cast<float>(d.segments), 8, 128}},
        [](const engine::MeshParams& p) {
            // Reads the values in the order declared above. The slot kind travels as a number:
            // anything but 0 means Straight.
            return MakeScrew({.headRadius = p[0],
                              .headHeight = p[1],
                              .slotWidth = p[2],
                              .slotDepth = p[3],
                              .slot = p[4] != 0.0f ? SlotKind::Straight : SlotKind::Cross,
                              .shaftRadius = p[5],
                              .threadLength = p[6],
                              .segments = static_cast<int>(p[7])});
        }};
    return screw;
}

engine::MeshAsset ScrewMesh(const ScrewShape& shape) {
    engine::MeshAsset asset = engine::MeshAsset::Of(ScrewGenerator());
    // Same order as the generator's list, with the slot kind turned back into 1 or 0.
    asset.params = {shape.headRadius,
                    shape.headHeight,
                    shape.slotWidth,
                    shape.slotDepth,
                    shape.slot == SlotKind::Straight ? 1.0f : 0.0f,
                    shape.shaftRadius,
                    shape.threadLength,
                    static_cast<float>(shape.segments)};
    return asset;
}

}  // namespace art
