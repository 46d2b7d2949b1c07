/*
 * Draws the four built-in pictures procedurally at whatever pixel size is asked for. Each drawing
 * function fills a square SpriteCanvas from shape functions and returns the finished image, and
 * EngineSprites lists those functions with their names, sizes and aspects, so no picture is drawn
 * until a Sprite's Draw is called.
 */
#include "engine/ui/Sprites.h"

#include <algorithm>
#include <array>

#include <glm/common.hpp>

#include "engine/ui/SpriteCanvas.h"
#include "engine/ui/SpriteShapes.h"

namespace engine {
namespace {

constexpr glm::vec4 kWhite(1.0f);

render::Image RoundedRect(int size) {
    SpriteCanvas canvas(size, size);
    canvas.Fill([](glm::vec2 p) { return shape::Box(p, glm::vec2(1.0f), 0.5f); }, kWhite);
    return canvas.Finish();
}

render::Image Circle(int size) {
    SpriteCanvas canvas(size, size);
    canvas.Fill([](glm::vec2 p) { return shape::Circle(p, 1.0f); }, kWhite);
    return canvas.Finish();
}

render::Image Ring(int size) {
    SpriteCanvas canvas(size, size);
    canvas.Fill([](glm::vec2 p) { return shape::Ring(p, 0.86f, 0.14f); }, kWhite);
    return canvas.Finish();
}

// Gold disc with a darker rim and an inner ring, lit from the top left.
render::Image Coin(int size) {
    const glm::vec3 gold(1.0f, 0.80f, 0.22f), dark(0.80f, 0.52f, 0.08f);
    auto lit = [](glm::vec3 c) {
        return [c](glm::vec2 p) {
            const glm::vec3 light(1.0f, 0.93f, 0.55f);
            // The shine runs along the diagonal: 0.5 at (-1, 1), 0 at the centre, and clamped to 0
            // toward the lower right, so that half keeps its base colour.
            float shine = std::clamp((p.y - p.x) * 0.5f, 0.0f, 1.0f) * 0.5f;
            return glm::vec4(glm::mix(c, light, shine), 1.0f);
        };
    };
    SpriteCanvas canvas(size, size);
    // Order matters: the gold disc of 0.84 covers the dark one of 1.0 except for its rim.
    canvas.Fill([](glm::vec2 p) { return shape::Circle(p, 1.0f); }, lit(dark));
    canvas.Fill([](glm::vec2 p) { return shape::Circle(p, 0.84f); }, lit(gold));
    canvas.Fill([](glm::vec2 p) { return shape::Ring(p, 0.62f, 0.05f); }, lit(dark));
    return canvas.Finish();
}

}  // namespace

std::span<const Sprite> EngineSprites() {
    // Static because the returned span points into it.
    static const std::array<Sprite, 4> sprites{{
        {"RoundedRect", RoundedRect, 128, 1.0f},
        {"Circle", Circle, 128, 1.0f},
        {"Ring", Ring, 128, 1.0f},
        {"Coin", Coin, 128, 1.0f},
    }};
    return sprites;
}

}  // namespace engine
