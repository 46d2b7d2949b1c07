// The white glyphs of buttons and toggles: bold strokes with round ends, so they stay readable
// small.
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "art/InterfaceSprites.h"
#include "engine/ui/SpriteCanvas.h"
#include "engine/ui/SpriteShapes.h"

namespace art {
namespace {

namespace shape = engine::shape;
using engine::SpriteCanvas;
namespace render = engine::render;

constexpr glm::vec4 kWhite(1.0f);
// Used for all entries in the table, so the glyphs share one resolution.
constexpr int kGlyphSize = 128;
constexpr float kStroke = 0.13f;  // half the width of a glyph's strokes

float Radians(float degrees) {
    return glm::radians(degrees);
}

// Fills one shape in white on a square canvas. The shape functions return a signed distance,
// negative inside, so Union merges parts and subtracting a constant from a distance grows the part
// and rounds its corners.
render::Image Glyph(int size, const SpriteCanvas::Shape& glyph) {
    SpriteCanvas canvas(size, size);
    canvas.Fill(glyph, kWhite);
    return canvas.Finish();
}

// The two strokes share the point (-0.18, -0.4), so their round ends merge into one smooth corner.
float CheckShape(glm::vec2 p) {
    return shape::Union(shape::Segment(p, {-0.58f, 0.02f}, {-0.18f, -0.4f}, kStroke),
                        shape::Segment(p, {-0.18f, -0.4f}, {0.6f, 0.46f}, kStroke));
}

float CrossShape(glm::vec2 p) {
    return shape::Union(shape::Segment(p, {-0.5f, -0.5f}, {0.5f, 0.5f}, kStroke),
                        shape::Segment(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, kStroke));
}

// Eight rounded teeth around a disc with a hole.
float GearShape(glm::vec2 p) {
    constexpr int kTeeth = 8;
    const float sector = glm::two_pi<float>() / kTeeth;
    // Finds the angle of the tooth nearest to p. With eight teeth a sector is 45 degrees: a point
    // at 100 degrees gives 100 / 45 = 2.2, rounded to 2, so its tooth is at 90. Turning p back by
    // that angle leaves it at 10 degrees, and one box on the +x axis serves for every tooth.
    float nearest = std::round(std::atan2(p.y, p.x) / sector) * sector;
    glm::vec2 q = shape::Rotate(p, -nearest);
    // The box is centred at 0.72 with half length 0.2, so its root at 0.52 lies within the 0.62
    // disc and no gap shows between tooth and body.
    float tooth = shape::Box(q - glm::vec2(0.72f, 0.0f), {0.2f, 0.15f}, 0.06f);
    float body = shape::Circle(p, 0.62f);
    return shape::Without(shape::Union(body, tooth), shape::Circle(p, 0.26f));
}

// An arrow round a circle, counter-clockwise, its head at the top right.
float ReloadShape(glm::vec2 p) {
    constexpr float kRadius = 0.56f;
    const float end = Radians(25.0f);
    // The arc runs counter-clockwise from 95 degrees past 360 to 25, 290 degrees in all, and
    // leaves a 70 degree gap for the arrow's head.
    float arc = shape::Arc(p, kRadius, kStroke, Radians(95.0f), end);
    glm::vec2 radial(std::cos(end), std::sin(end));
    // The radius turned a quarter counter-clockwise, which is the direction the arc travels at its
    // end.
    glm::vec2 ahead(-radial.y, radial.x);
    // The head's base is set back 0.06 behind the arc's end, so the two overlap; the tip then
    // reaches 0.3 ahead of it.
    glm::vec2 at = kRadius * radial - ahead * 0.06f;
    const glm::vec2 head[] = {at + ahead * 0.36f, at + radial * 0.3f, at - radial * 0.3f};
    return shape::Union(arc, shape::Polygon(p, head) - 0.03f);
}

float NextShape(glm::vec2 p) {
    const glm::vec2 head[] = {{-0.04f, 0.62f}, {0.7f, 0.0f}, {-0.04f, -0.62f}};
    // The shaft ends at -0.32 + 0.36 = 0.04, past the head's back edge at -0.04, so the two parts
    // join.
    float shaft = shape::Box(p - glm::vec2(-0.32f, 0.0f), {0.36f, 0.17f}, 0.08f);
    return shape::Union(shaft, shape::Polygon(p, head) - 0.05f);
}

// A speaker facing right, its cone's mouth at x = 0.
float SpeakerShape(glm::vec2 p) {
    // The mouth's corners stop at -0.04 because the 0.04 subtracted from the polygon below pushes
    // its edge out to x = 0. Change the two together.
    const glm::vec2 cone[] = {{-0.31f, 0.2f}, {-0.04f, 0.5f}, {-0.04f, -0.5f}, {-0.31f, -0.2f}};
    float box = shape::Box(p - glm::vec2(-0.45f, 0.0f), {0.17f, 0.2f}, 0.05f);
    return shape::Union(box, shape::Polygon(p, cone) - 0.04f);
}

float SoundOnShape(glm::vec2 p) {
    // Adding to the sample point moves the drawing the other way: the speaker's mouth, at x = 0,
    // appears at -0.1. The shift comes before both parts so that the waves stay centred on the
    // mouth.
    p.x += 0.1f;
    float waves = shape::Union(shape::Arc(p, 0.3f, 0.07f, Radians(-45.0f), Radians(45.0f)),
                               shape::Arc(p, 0.58f, 0.07f, Radians(-50.0f), Radians(50.0f)));
    return shape::Union(SpeakerShape(p), waves);
}

float SoundOffShape(glm::vec2 p) {
    p.x += 0.1f;
    // The cross reaches left to 0.45 - 0.2 - 0.08 = 0.17, clear of the speaker's mouth at 0.
    glm::vec2 c(0.45f, 0.0f);
    float cross = shape::Union(
        shape::Segment(p, c + glm::vec2(-0.2f), c + glm::vec2(0.2f), 0.08f),
        shape::Segment(p, c + glm::vec2(-0.2f, 0.2f), c + glm::vec2(0.2f, -0.2f), 0.08f));
    return shape::Union(SpeakerShape(p), cross);
}

// A phone outline with a button, between two pairs of shaking marks.
float VibrationOnShape(glm::vec2 p) {
    // Turns the solid box into an outline 0.11 wide that lies inside its edge. A distance of
    // -0.055 gives -0.055, on the line; a deeper -0.2 gives 0.145 - 0.055 = 0.09, outside it, so
    // the middle stays empty.
    float body = std::abs(shape::Box(p, {0.26f, 0.5f}, 0.1f) + 0.055f) - 0.055f;
    float button = shape::Circle(p - glm::vec2(0.0f, -0.34f), 0.05f);
    // Folding x onto its positive side draws the right-hand marks on the left as well.
    glm::vec2 mirrored(std::abs(p.x), p.y);
    float marks =
        shape::Union(shape::Arc(mirrored, 0.46f, 0.055f, Radians(-24.0f), Radians(24.0f)),
                     shape::Arc(mirrored, 0.66f, 0.055f, Radians(-18.0f), Radians(18.0f)));
    return shape::Union(shape::Union(body, button), marks);
}

// Struck through from bottom left to top right, with a clear gap along the stroke.
render::Image VibrationOff(int size) {
    SpriteCanvas canvas(size, size);
    canvas.Fill(VibrationOnShape, kWhite);
    glm::vec2 a(-0.72f, -0.72f), b(0.72f, 0.72f);
    // The order matters: the erasing stroke must follow the phone and precede the white one. It is
    // 0.17 to each side against 0.085, which leaves a transparent gap of 0.085 along both edges.
    canvas.Erase([=](glm::vec2 p) { return shape::Segment(p, a, b, 0.17f); });
    canvas.Fill([=](glm::vec2 p) { return shape::Segment(p, a, b, 0.085f); }, kWhite);
    return canvas.Finish();
}

// A shopping cart: basket, handle and two wheels.
float CartShape(glm::vec2 p) {
    const glm::vec2 basket[] = {{-0.42f, 0.3f}, {0.62f, 0.3f}, {0.48f, -0.2f}, {-0.3f, -0.2f}};
    float body = shape::Polygon(p, basket) - 0.04f;
    // Starts at the basket's upper left corner, so the handle grows out of the rim.
    float handle = shape::Segment(p, {-0.42f, 0.3f}, {-0.62f, 0.52f}, 0.08f);
    float wheels = shape::Union(shape::Circle(p - glm::vec2(-0.22f, -0.45f), 0.12f),
                                shape::Circle(p - glm::vec2(0.4f, -0.45f), 0.12f));
    return shape::Union(shape::Union(body, handle), wheels);
}

// A light bulb: a round glass over a screw base.
float BulbShape(glm::vec2 p) {
    float glass = shape::Circle(p - glm::vec2(0.0f, 0.18f), 0.42f);
    // The neck reaches up to -0.1 while the glass ends at -0.24, so they overlap and read as one
    // outline.
    float neck = shape::Box(p - glm::vec2(0.0f, -0.24f), {0.2f, 0.14f}, 0.04f);
    float base = shape::Union(shape::Box(p - glm::vec2(0.0f, -0.45f), {0.17f, 0.05f}, 0.04f),
                              shape::Box(p - glm::vec2(0.0f, -0.6f), {0.11f, 0.05f}, 0.04f));
    return shape::Union(shape::Union(glass, neck), base);
}

render::Image Check(int size) {
    return Glyph(size, CheckShape);
}
render::Image Cross(int size) {
    return Glyph(size, CrossShape);
}
render::Image Gear(int size) {
    return Glyph(size, GearShape);
}
render::Image Reload(int size) {
    return Glyph(size, ReloadShape);
}
render::Image Next(int size) {
    return Glyph(size, NextShape);
}
render::Image SoundOn(int size) {
    return Glyph(size, SoundOnShape);
}
render::Image SoundOff(int size) {
    return Glyph(size, SoundOffShape);
}
render::Image VibrationOn(int size) {
    return Glyph(size, VibrationOnShape);
}
render::Image Cart(int size) {
    return Glyph(size, CartShape);
}
render::Image Bulb(int size) {
    return Glyph(size, BulbShape);
}

}  // namespace

// Pairs each name with its drawing function and size. "Close" is a second name for the Cross
// drawing. VibrationOff is listed directly, since its erased gap needs more than the single fill
// Glyph does.
std::vector<engine::Sprite> GlyphSprites() {
    return {
        {"Check", Check, kGlyphSize},
        {"Cross", Cross, kGlyphSize},
        {"Close", Cross, kGlyphSize},
        {"Gear", Gear, kGlyphSize},
        {"Reload", Reload, kGlyphSize},
        {"Next", Next, kGlyphSize},
        {"SoundOn", SoundOn, kGlyphSize},
        {"SoundOff", SoundOff, kGlyphSize},
        {"VibrationOn", VibrationOn, kGlyphSize},
        {"VibrationOff", VibrationOff, kGlyphSize},
        {"Cart", Cart, kGlyphSize},
        {"Bulb", Bulb, kGlyphSize},
    };
}

}  // namespace art
