// app_icon: draws the game's home-screen icon, a honey plank pinned by two screws on the dark
// walnut board, and writes it as icon-192.png and icon-512.png into a folder (the web build's
// manifest names them). The picture fills the square, with everything that matters inside the
// middle circle a phone's mask keeps. Usage: app_icon OUT_DIR
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace {

constexpr int kSamples = 4;  // per side of a pixel, for smooth edges
const glm::vec3 kBoard{0.17f, 0.11f, 0.08f};
const glm::vec3 kBoardLight{0.30f, 0.20f, 0.13f};
const glm::vec3 kWood{0.93f, 0.70f, 0.40f};
const glm::vec3 kGrain{0.70f, 0.47f, 0.24f};
const glm::vec3 kSteel{0.86f, 0.87f, 0.90f};
const glm::vec3 kSteelDark{0.45f, 0.47f, 0.52f};
const glm::vec3 kSlot{0.15f, 0.15f, 0.18f};

// Signed distance to a rectangle of half size `half` with corners rounded by `radius`.
float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    glm::vec2 q = glm::abs(p) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::fmin(std::fmax(q.x, q.y), 0.0f) - radius;
}

// The colour at a point of the unit square (centre 0, sides at -0.5 and 0.5, y down).
glm::vec3 Shade(glm::vec2 p) {
    glm::vec3 colour = glm::mix(kBoardLight, kBoard, glm::clamp(glm::length(p) * 1.6f, 0.0f, 1.0f));
    const float angle = glm::radians(-30.0f);
    const glm::mat2 toPlank{std::cos(angle), -std::sin(angle), std::sin(angle), std::cos(angle)};
    glm::vec2 q = toPlank * p;
    const glm::vec2 half{0.34f, 0.11f};
    if (RoundedBox(q + glm::vec2(0.0f, -0.025f), half, 0.08f) < 0.0f) colour *= 0.55f;  // shadow
    float plank = RoundedBox(q, half, 0.08f);
    if (plank < 0.0f) {
        float grain = 0.5f + 0.5f * std::sin(q.y * 90.0f + std::sin(q.x * 9.0f) * 2.5f);
        colour = glm::mix(kWood, kGrain, 0.35f * grain * grain);
        if (plank > -0.012f) colour *= 0.8f;  // the bevel
    }
    for (float end : {-0.23f, 0.23f}) {
        glm::vec2 s = q - glm::vec2(end, 0.0f);
        float r = glm::length(s);
        if (r > 0.065f) continue;
        colour = glm::mix(kSteel, kSteelDark, r / 0.065f);
        glm::vec2 a = glm::abs(s);
        if ((a.x < 0.011f || a.y < 0.011f) && r < 0.045f) colour = kSlot;  // the cross
    }
    return colour;
}

engine::render::Image Draw(int size) {
    engine::render::Image image = engine::render::Image::Filled(size, size, {0, 0, 0, 255});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec3 sum{0.0f};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    sum += Shade(glm::vec2((x + (sx + 0.5f) / kSamples) / size - 0.5f,
                                           (y + (sy + 0.5f) / kSamples) / size - 0.5f));
            glm::vec3 c = glm::clamp(sum / float(kSamples * kSamples), 0.0f, 1.0f) * 255.0f + 0.5f;
            image.Set(x, y, {c.r, c.g, c.b, 255});
        }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: app_icon OUT_DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (int size : {192, 512}) {
        std::string file = (dir / ("icon-" + std::to_string(size) + ".png")).string();
        if (!engine::render::WritePng(file, Draw(size))) {
            std::fprintf(stderr, "app_icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
