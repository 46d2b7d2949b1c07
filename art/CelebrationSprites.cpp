// The pictures a won level shows, one at random: bold shapes with dark outlines, so each reads
// at a glance: a star-eyed smile, a trophy, a big star and a party popper.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "art/InterfaceSprites.h"
#include "engine/ui/SpriteCanvas.h"
#include "engine/ui/SpriteShapes.h"

namespace art {
namespace {

namespace shape = engine::shape;
namespace render = engine::render;
using engine::SpriteCanvas;

constexpr int kCelebrationSize = 256;
constexpr float kOutline = 0.06f;

glm::vec4 Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// The shape in an outline of `outline`, painted in `paint`.
void Outlined(SpriteCanvas& canvas, const SpriteCanvas::Shape& s, glm::vec4 outline,
              const SpriteCanvas::Paint& paint) {
    // Shapes are signed distances, negative inside, so subtracting grows the shape outward by the
    // outline's width. The paint goes on second and covers all but that rim.
    canvas.Fill([&](glm::vec2 p) { return s(p) - kOutline; }, outline);
    canvas.Fill(s, paint);
}

// Light at the top left, falling off toward the bottom right.
SpriteCanvas::Paint Lit(glm::vec4 light, glm::vec4 dark) {
    // Along the diagonal, x - y of -1.25 or less is fully light, 0 is an even mix and 1.25 or more
    // is fully dark. The colours are captured by value because the returned function outlives this
    // call.
    return [=](glm::vec2 p) {
        return glm::mix(light, dark, std::clamp((p.x - p.y) * 0.4f + 0.5f, 0.0f, 1.0f));
    };
}

render::Image StarEyedSmile(int size) {
    SpriteCanvas canvas(size, size);
    const glm::vec4 brown = Rgb(0.42f, 0.22f, 0.06f);
    // Radius 0.88 plus the 0.06 outline reaches 0.94, which stays inside the canvas edge at 1.
    Outlined(
        canvas, [](glm::vec2 p) { return shape::Circle(p, 0.88f); }, brown,
        Lit(Rgb(1.0f, 0.9f, 0.35f), Rgb(0.98f, 0.66f, 0.12f)));
    for (float side : {-1.0f, 1.0f}) {
        glm::vec2 eye(side * 0.34f, 0.2f);
        // The cheek is translucent, so the face's shading shows through it.
        canvas.Fill(
            [=](glm::vec2 p) { return shape::Circle(p - glm::vec2(side * 0.52f, -0.18f), 0.13f); },
            {1.0f, 0.45f, 0.4f, 0.55f});
        // Taking 0.02 off the distance swells the star slightly and rounds its points.
        auto star = [=](glm::vec2 p) { return shape::Star(p - eye, 5, 0.26f, 0.12f) - 0.02f; };
        Outlined(canvas, star, brown, [](glm::vec2) { return Rgb(0.95f, 0.25f, 0.2f); });
    }
    canvas.Fill(
        [](glm::vec2 p) {
            // The arc spans 130 degrees centred on 270, straight down, which makes the curve a
            // smile.
            return shape::Arc(p - glm::vec2(0.0f, 0.02f), 0.46f, 0.07f, glm::radians(205.0f),
                              glm::radians(335.0f));
        },
        brown);
    return canvas.Finish();
}

// Signed distance to the whole cup, in one function so that Outlined can use it as a single shape.
// The parts are placed to run into each other: the stem spans y from -0.28 to 0.12 and so enters
// the bowl, whose lowest point is at 0.08.
float TrophyShape(glm::vec2 p) {
    // A disc cut flat: the second distance is negative below y = 0.66, and the overlap keeps what
    // is inside both.
    float bowl = shape::Overlap(shape::Circle(p - glm::vec2(0.0f, 0.62f), 0.54f), p.y - 0.66f);
    float rim = shape::Box(p - glm::vec2(0.0f, 0.68f), {0.6f, 0.07f}, 0.04f);
    // Folding x onto its absolute value draws both handles from one ring. The cut at 0.5 keeps the
    // part of the ring outside the bowl.
    glm::vec2 side(std::abs(p.x), p.y);
    float handle =
        shape::Overlap(shape::Ring(side - glm::vec2(0.52f, 0.44f), 0.2f, 0.06f), 0.5f - side.x);
    float stem = shape::Box(p - glm::vec2(0.0f, -0.08f), {0.08f, 0.2f});
    float knot = shape::Box(p - glm::vec2(0.0f, 0.06f), {0.17f, 0.05f}, 0.03f);
    float plinth = shape::Box(p - glm::vec2(0.0f, -0.34f), {0.3f, 0.07f}, 0.03f);
    float base = shape::Box(p - glm::vec2(0.0f, -0.58f), {0.46f, 0.16f}, 0.05f);
    // Joined before any outline is drawn, so the rim follows the silhouette and does not cross the
    // places where the parts merge.
    float d = shape::Union(shape::Union(bowl, rim), handle);
    d = shape::Union(d, shape::Union(stem, knot));
    return shape::Union(d, shape::Union(plinth, base));
}

render::Image Trophy(int size) {
    SpriteCanvas canvas(size, size);
    Outlined(canvas, TrophyShape, Rgb(0.5f, 0.3f, 0.04f), [](glm::vec2 p) {
        return glm::mix(Rgb(1.0f, 0.92f, 0.45f), Rgb(0.92f, 0.6f, 0.08f),
                        std::clamp(p.x * 0.7f + 0.5f, 0.0f, 1.0f));
    });
    canvas.Fill(
        [](glm::vec2 p) {
            return shape::Box(p - glm::vec2(0.0f, -0.58f), {0.3f, 0.06f}, 0.03f);
        },
        Rgb(0.62f, 0.38f, 0.06f));
    canvas.Fill([](glm::vec2 p) { return shape::Star(p - glm::vec2(0.0f, 0.4f), 5, 0.2f, 0.09f); },
                Rgb(1.0f, 0.98f, 0.8f));
    return canvas.Finish();
}

render::Image BigStar(int size) {
    SpriteCanvas canvas(size, size);
    auto star = [](glm::vec2 p) {
        // Adding 0.06 shrinks the star by exactly what Outlined adds back, so the outline's outer
        // edge is the 0.9 star itself. The offset sets its centre at y = -0.08.
        return shape::Star(p + glm::vec2(0.0f, 0.08f), 5, 0.9f, 0.42f) + 0.06f;
    };
    Outlined(canvas, star, Rgb(0.6f, 0.3f, 0.02f),
             Lit(Rgb(1.0f, 0.9f, 0.3f), Rgb(1.0f, 0.58f, 0.08f)));
    canvas.Fill(
        [](glm::vec2 p) {
            return shape::Star(p - glm::vec2(-0.12f, 0.08f), 5, 0.3f, 0.14f) + 0.02f;
        },
        {1.0f, 1.0f, 0.85f, 0.7f});
    // Each vector packs a centre in x and y and an outer radius in z; the inner radius is 0.3 of
    // that, so 0.13 gives 0.039 and thin points.
    for (glm::vec3 sparkle : {glm::vec3(0.7f, 0.72f, 0.13f), glm::vec3(-0.74f, -0.62f, 0.1f),
                              glm::vec3(0.78f, -0.5f, 0.08f)}) {
        canvas.Fill(
            [=](glm::vec2 p) {
                return shape::Star(p - glm::vec2(sparkle), 4, sparkle.z, sparkle.z * 0.3f);
            },
            Rgb(1.0f, 0.85f, 0.3f));
    }
    return canvas.Finish();
}

// A striped cone pointing down to the left, confetti bursting from its mouth.
render::Image PartyPopper(int size) {
    const glm::vec2 tip(-0.74f, -0.74f), mouth(0.02f, 0.02f);
    // Unit axes of the cone: `along` runs from tip to mouth, about (0.71, 0.71), and `across` is
    // perpendicular to it. The cone, stripes and mouth are all placed by these, so moving the tip
    // or mouth turns them together.
    const glm::vec2 along = glm::normalize(mouth - tip), across(-along.y, along.x);
    const glm::vec2 cone[] = {tip, mouth - across * 0.4f, mouth + across * 0.4f};
    auto body = [&](glm::vec2 p) { return shape::Polygon(p, cone) - 0.03f; };
    SpriteCanvas canvas(size, size);
    Outlined(canvas, body, Rgb(0.3f, 0.12f, 0.45f),
             [](glm::vec2) { return Rgb(1.0f, 0.8f, 0.2f); });
    // Distances from the tip along the axis, on a cone about 1.07 long. A stripe reaches 0.08
    // either way, so the first covers 0.22 to 0.38. Overlapping with the body trims it at the
    // cone's sides.
    for (float t : {0.3f, 0.58f, 0.86f}) {
        canvas.Fill(
            [&, t](glm::vec2 p) {
                float band = std::abs(glm::dot(p - tip, along) - t) - 0.08f;
                return shape::Overlap(body(p), band);
            },
            Rgb(0.6f, 0.3f, 0.92f));
    }
    // Painted after the stripes and slightly wider than the cone (0.42 against 0.4), so it caps
    // the open end.
    canvas.Fill(
        [&](glm::vec2 p) {
            return shape::Segment(p, mouth - across * 0.42f, mouth + across * 0.42f, 0.05f);
        },
        Rgb(0.3f, 0.12f, 0.45f));
    struct Piece {
        glm::vec2 at;
        float turn;
        glm::vec4 colour;
        bool round;
    };
    const Piece pieces[] = {
        {{0.3f, 0.78f}, 0.4f, Rgb(0.95f, 0.25f, 0.3f), false},
        {{0.72f, 0.4f}, -0.6f, Rgb(0.2f, 0.6f, 0.98f), false},
        {{0.58f, 0.86f}, 0.0f, Rgb(0.3f, 0.82f, 0.4f), true},
        {{0.86f, 0.02f}, 0.9f, Rgb(1.0f, 0.55f, 0.8f), false},
        {{0.02f, 0.88f}, -0.3f, Rgb(0.3f, 0.82f, 0.4f), false},
        {{0.88f, 0.72f}, 0.0f, Rgb(1.0f, 0.8f, 0.2f), true},
        {{0.46f, 0.42f}, 0.0f, Rgb(0.95f, 0.25f, 0.3f), true},
        {{0.56f, 0.1f}, 0.3f, Rgb(1.0f, 0.8f, 0.2f), false},
    };
    for (const Piece& piece : pieces) {
        canvas.Fill(
            [&](glm::vec2 p) {
                // Turning the sample point backwards turns the drawn piece forwards. It makes no
                // difference to round pieces, whose turn is 0.
                glm::vec2 q = shape::Rotate(p - piece.at, -piece.turn);
                return piece.round ? shape::Circle(q, 0.07f) : shape::Box(q, {0.1f, 0.045f}, 0.02f);
            },
            piece.colour);
    }
    canvas.Fill(
        [](glm::vec2 p) {
            // The streamer's middle, at 45 degrees, lies on the cone's axis, so it seems to fly
            // straight out of the mouth. The next one sits lower, its range running through 0
            // degrees.
            return shape::Arc(p - glm::vec2(0.2f, 0.2f), 0.5f, 0.04f, glm::radians(20.0f),
                              glm::radians(70.0f));
        },
        Rgb(0.2f, 0.8f, 0.9f));
    canvas.Fill(
        [](glm::vec2 p) {
            return shape::Arc(p - glm::vec2(0.1f, 0.1f), 0.48f, 0.04f, glm::radians(-10.0f),
                              glm::radians(25.0f));
        },
        Rgb(1.0f, 0.45f, 0.75f));
    return canvas.Finish();
}

}  // namespace

// No aspect is given here, as each of these painters makes a square canvas; a picture of another
// shape would need one, as the cards in BackgroundSprites have.
std::vector<engine::Sprite> CelebrationSprites() {
    return {
        {"Celebration1", StarEyedSmile, kCelebrationSize},
        {"Celebration2", Trophy, kCelebrationSize},
        {"Celebration3", BigStar, kCelebrationSize},
        {"Celebration4", PartyPopper, kCelebrationSize},
    };
}

}  // namespace art
