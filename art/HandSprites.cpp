// The two pointer hands of screen captures: a cartoon glove and a more lifelike hand, both
// pointing up with the index finger. The fingertip sits at the picture's top left quarter
// (x -0.3, y 0.92 in picture units), where the pointer is.
#include <algorithm>

#include "art/InterfaceSprites.h"
#include "engine/ui/SpriteCanvas.h"
#include "engine/ui/SpriteShapes.h"

namespace art {
namespace {

namespace shape = engine::shape;
using engine::SpriteCanvas;
namespace render = engine::render;

constexpr float kAspect = 0.8f;
constexpr int kHandSize = 256;

// The hand without its cuff: the raised index finger, three curled fingers, the thumb, the palm.
float HandShape(glm::vec2 p, float finger) {
    float index = shape::Segment(p, {-0.3f, 0.78f}, {-0.3f, 0.0f}, finger);
    float curled = shape::Union(shape::Circle(p - glm::vec2(-0.02f, 0.05f), finger * 1.05f),
                                shape::Circle(p - glm::vec2(0.22f, 0.0f), finger * 1.0f));
    curled = shape::Union(curled, shape::Circle(p - glm::vec2(0.42f, -0.08f), finger * 0.92f));
    float thumb = shape::Segment(p, {-0.5f, -0.35f}, {-0.62f, -0.02f}, finger * 0.95f);
    float palm = shape::Box(p - glm::vec2(0.02f, -0.36f), {0.46f, 0.34f}, 0.22f);
    return shape::Union(shape::Union(index, curled), shape::Union(thumb, palm));
}

float CuffShape(glm::vec2 p) {
    return shape::Box(p - glm::vec2(0.04f, -0.82f), {0.4f, 0.14f}, 0.06f);
}

render::Image CartoonHand(int size) {
    SpriteCanvas canvas(std::max(1, static_cast<int>(size * kAspect + 0.5f)), size);
    const glm::vec4 outline(0.12f, 0.1f, 0.14f, 1.0f);
    auto glove = [](glm::vec2 p) { return HandShape(p, 0.16f); };
    canvas.Fill([&](glm::vec2 p) { return shape::Union(glove(p), CuffShape(p)) - 0.05f; }, outline);
    canvas.Fill(glove, {1.0f, 1.0f, 1.0f, 1.0f});
    // A crease on the curled fingers and the palm's shade give it a cartoon's depth.
    canvas.Fill(
        [](glm::vec2 p) {
            return shape::Segment(p, {-0.12f, -0.05f}, {0.5f, -0.2f}, 0.02f);
        },
        outline);
    canvas.Fill(CuffShape, {0.45f, 0.7f, 1.0f, 1.0f});
    return canvas.Finish();
}

render::Image LifelikeHand(int size) {
    SpriteCanvas canvas(std::max(1, static_cast<int>(size * kAspect + 0.5f)), size);
    auto hand = [](glm::vec2 p) { return HandShape(p, 0.12f); };
    // Lit from above: the skin darkens toward the wrist.
    canvas.Fill(hand, [](glm::vec2 p) {
        float t = std::clamp((p.y + 0.8f) / 1.7f, 0.0f, 1.0f);
        return glm::vec4(0.78f + 0.18f * t, 0.58f + 0.16f * t, 0.47f + 0.14f * t, 1.0f);
    });
    canvas.Fill(
        [](glm::vec2 p) {
            return shape::Box(p - glm::vec2(-0.3f, 0.74f), {0.07f, 0.09f}, 0.06f);
        },
        {0.93f, 0.52f, 0.6f, 1.0f});
    canvas.Fill(
        [](glm::vec2 p) {
            return shape::Segment(p, {-0.3f, 0.42f}, {-0.3f, 0.4f}, 0.09f);
        },
        {0.7f, 0.5f, 0.42f, 0.5f});
    canvas.Fill(CuffShape, {0.22f, 0.2f, 0.3f, 1.0f});
    return canvas.Finish();
}

}  // namespace

std::vector<engine::Sprite> HandSprites() {
    return {
        {"CartoonHand", CartoonHand, kHandSize, kAspect},
        {"LifelikeHand", LifelikeHand, kHandSize, kAspect},
    };
}

}  // namespace art
