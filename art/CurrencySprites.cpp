// The currencies' pictures: a faceted gem, a green dollar coin, and the engine's gold coin
// under the currency's name.
#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "art/InterfaceSprites.h"
#include "engine/ui/SpriteCanvas.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/Sprites.h"

namespace art {
namespace {

namespace shape = engine::shape;
namespace render = engine::render;
using engine::SpriteCanvas;

constexpr int kCurrencySize = 128;

struct Facet {
    std::array<glm::vec2, 3> corners;
    glm::vec4 colour;
};

// Seen from the side: a crown of five facets above the girdle, a pavilion of three below,
// lit from the top left.
render::Image Gem(int size) {
    const glm::vec2 g0(-0.92f, 0.3f), g1(-0.3f, 0.3f), g2(0.3f, 0.3f), g3(0.92f, 0.3f);
    const glm::vec2 t0(-0.48f, 0.76f), t1(0.0f, 0.76f), t2(0.48f, 0.76f), tip(0.0f, -0.8f);
    const glm::vec2 outline[] = {g0, t0, t2, g3, tip};
    const Facet facets[] = {
        {{g0, t0, g1}, {0.55f, 0.62f, 1.0f, 1.0f}},   {{t0, t1, g1}, {0.76f, 0.84f, 1.0f, 1.0f}},
        {{g1, t1, g2}, {0.62f, 0.58f, 1.0f, 1.0f}},   {{t1, t2, g2}, {0.64f, 0.72f, 1.0f, 1.0f}},
        {{g2, t2, g3}, {0.48f, 0.42f, 0.95f, 1.0f}},  {{g0, g1, tip}, {0.42f, 0.36f, 0.92f, 1.0f}},
        {{g1, g2, tip}, {0.56f, 0.42f, 0.96f, 1.0f}}, {{g2, g3, tip}, {0.32f, 0.22f, 0.78f, 1.0f}},
    };
    SpriteCanvas canvas(size, size);
    auto body = [&](glm::vec2 p) { return shape::Polygon(p, outline); };
    canvas.Fill([&](glm::vec2 p) { return body(p) - 0.07f; }, {0.2f, 0.13f, 0.5f, 1.0f});
    canvas.Fill(body, {0.5f, 0.45f, 0.95f, 1.0f});
    for (const Facet& f : facets)
        canvas.Fill([&](glm::vec2 p) { return shape::Polygon(p, f.corners); }, f.colour);
    canvas.Fill(
        [](glm::vec2 p) { return shape::Star(p - glm::vec2(-0.42f, 0.56f), 4, 0.2f, 0.05f); },
        glm::vec4(1.0f));
    return canvas.Finish();
}

// A "$" of strokes: two half-turns of an S and a bar through them.
float DollarShape(glm::vec2 p) {
    constexpr float kRadius = 0.2f, kHalfWidth = 0.075f;
    const float top = glm::radians(30.0f), bottom = glm::radians(210.0f);
    float upper =
        shape::Arc(p - glm::vec2(0.0f, kRadius), kRadius, kHalfWidth, top, glm::radians(270.0f));
    float lower =
        shape::Arc(p + glm::vec2(0.0f, kRadius), kRadius, kHalfWidth, bottom, glm::radians(90.0f));
    float bar = shape::Segment(p, {0.0f, -0.6f}, {0.0f, 0.6f}, 0.055f);
    return shape::Union(shape::Union(upper, lower), bar);
}

// A green coin like the gold one: darker rim, an inner ring, a shine from the top left.
SpriteCanvas::Paint Lit(glm::vec3 colour) {
    return [colour](glm::vec2 p) {
        const glm::vec3 light(0.7f, 0.95f, 0.6f);
        float shine = std::clamp((p.y - p.x) * 0.5f, 0.0f, 1.0f) * 0.45f;
        return glm::vec4(glm::mix(colour, light, shine), 1.0f);
    };
}

render::Image Dollar(int size) {
    const glm::vec3 green(0.32f, 0.78f, 0.36f), dark(0.13f, 0.5f, 0.2f);
    SpriteCanvas canvas(size, size);
    canvas.Fill([](glm::vec2 p) { return shape::Circle(p, 1.0f); }, Lit(dark));
    canvas.Fill([](glm::vec2 p) { return shape::Circle(p, 0.86f); }, Lit(green));
    canvas.Fill([](glm::vec2 p) { return shape::Ring(p, 0.72f, 0.04f); }, Lit(dark));
    const glm::vec2 shadow(0.03f, -0.04f);
    canvas.Fill([&](glm::vec2 p) { return DollarShape(p - shadow); }, {0.1f, 0.38f, 0.14f, 0.9f});
    canvas.Fill(DollarShape, {0.93f, 1.0f, 0.88f, 1.0f});
    return canvas.Finish();
}

engine::Sprite GoldCoin() {
    for (const engine::Sprite& s : engine::EngineSprites())
        if (s.name == "Coin") return {"Gold", s.draw, s.size, s.aspect};
    return {};
}

}  // namespace

std::vector<engine::Sprite> CurrencySprites() {
    return {
        {"Gem", Gem, kCurrencySize},
        {"Dollar", Dollar, kCurrencySize},
        GoldCoin(),
    };
}

}  // namespace art
