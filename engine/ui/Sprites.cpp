#include "engine/ui/Sprites.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Coverage of a pixel by a shape whose signed distance (negative inside) is `d` pixels.
float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float RoundedRectDistance(glm::vec2 p, glm::vec2 half, float radius) {
    glm::vec2 q = glm::abs(p) - (half - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

glm::u8vec4 ToBytes(glm::vec3 rgb, float alpha) {
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(rgb.r), byte(rgb.g), byte(rgb.b), byte(alpha)};
}

// Gold disc with a darker rim and an inner ring, lit from the top left.
glm::u8vec4 CoinPixel(glm::vec2 p, float radius) {
    float r = glm::length(p);
    glm::vec3 gold(1.0f, 0.80f, 0.22f), dark(0.80f, 0.52f, 0.08f), light(1.0f, 0.93f, 0.55f);
    glm::vec3 c = gold;
    if (r > radius * 0.84f)
        c = dark;
    else if (std::abs(r - radius * 0.62f) < radius * 0.05f)
        c = dark;
    float shine = std::clamp(-(p.x + p.y) / (radius * 2.0f), 0.0f, 1.0f) * 0.5f;
    c = glm::mix(c, light, shine);
    return ToBytes(c, Coverage(r - radius));
}

}  // namespace

render::Image MakeSpriteImage(SpriteKind kind, int size) {
    render::Image image = render::Image::Filled(size, size, {255, 255, 255, 255});
    float half = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec2 p(x + 0.5f - half, y + 0.5f - half);
            switch (kind) {
                case SpriteKind::None:
                    break;
                case SpriteKind::RoundedRect:
                    image.Set(x, y,
                              ToBytes(glm::vec3(1.0f), Coverage(RoundedRectDistance(
                                                           p, glm::vec2(half), size * 0.25f))));
                    break;
                case SpriteKind::Circle:
                    image.Set(x, y, ToBytes(glm::vec3(1.0f), Coverage(glm::length(p) - half)));
                    break;
                case SpriteKind::Coin:
                    image.Set(x, y, CoinPixel(p, half));
                    break;
            }
        }
    }
    return image;
}

}  // namespace engine
