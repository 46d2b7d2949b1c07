// White backgrounds an Image tints: a panel with wide soft corners, cards drawn at the shapes
// the game's panels have (an Image stretches its sprite, so a card keeps round corners only
// near its own aspect), and a pill button with a darker lip under it, so a tinted button
// looks raised.
#include <algorithm>

#include "art/InterfaceSprites.h"
#include "engine/ui/SpriteCanvas.h"
#include "engine/ui/SpriteShapes.h"

namespace art {
namespace {

namespace shape = engine::shape;
namespace render = engine::render;
using engine::SpriteCanvas;

constexpr int kPanelSize = 256;
constexpr int kButtonHeight = 128;
constexpr float kButtonAspect = 2.5f;
constexpr float kPanelSoftness = 3.0f;  // pixels of its edge's fade

render::Image Panel(int size) {
    SpriteCanvas canvas(size, size);
    // A distance stretched over a few pixels softens the edge.
    const float soft = kPanelSoftness;
    canvas.Fill(
        [soft, &canvas](glm::vec2 p) {
            float d = shape::Box(p, glm::vec2(1.0f - soft * canvas.pixel()), 0.42f);
            return d / soft;
        },
        glm::vec4(1.0f));
    return canvas.Finish();
}

// A card `aspect` times as wide as it is tall, with crisp corners of a tenth of its height.
render::Image Card(int size, float aspect) {
    SpriteCanvas canvas(static_cast<int>(std::lround(size * aspect)), size);
    const glm::vec2 half(canvas.aspect() - canvas.pixel(), 1.0f - canvas.pixel());
    canvas.Fill([&](glm::vec2 p) { return shape::Box(p, half, 0.2f); }, glm::vec4(1.0f));
    return canvas.Finish();
}

constexpr int kCardSize = 512;
constexpr float kTallCardAspect = 0.73f;  // the won panel's card
constexpr float kWideCardAspect = 1.1f;   // the settings and lost panels' cards

render::Image TallCard(int size) {
    return Card(size, kTallCardAspect);
}

render::Image WideCard(int size) {
    return Card(size, kWideCardAspect);
}

render::Image Button(int size) {
    SpriteCanvas canvas(static_cast<int>(std::lround(size * kButtonAspect)), size);
    const glm::vec2 half(canvas.aspect() - canvas.pixel(), 1.0f - canvas.pixel());
    const float lip = 0.16f;
    canvas.Fill([&](glm::vec2 p) { return shape::Box(p, half, 0.8f); },
                {0.72f, 0.72f, 0.72f, 1.0f});
    canvas.Fill(
        [&](glm::vec2 p) {
            return shape::Box(p - glm::vec2(0.0f, lip * 0.5f), half - glm::vec2(0.0f, lip * 0.5f),
                              0.8f - lip * 0.5f);
        },
        glm::vec4(1.0f));
    return canvas.Finish();
}

}  // namespace

std::vector<engine::Sprite> BackgroundSprites() {
    return {
        {"Panel", Panel, kPanelSize},
        {"CardTall", TallCard, kCardSize, kTallCardAspect},
        {"CardWide", WideCard, kCardSize, kWideCardAspect},
        {"Button", Button, kButtonHeight, kButtonAspect},
    };
}

}  // namespace art
