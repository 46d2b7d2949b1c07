/*
 * Forwards each draw call to the renderer behind at once and folds what it carries into a running
 * signature, which EndFrame compares with that of the last frame drawn. A differing signature, a
 * pending redraw request or switched-off skipping lets the renderer behind draw; otherwise its
 * recording waits undrawn for ReadPixels or the next BeginFrame. A new input that affects the
 * picture must be both forwarded and signed, or a change in it goes unseen.
 */
#include "engine/render/StillFrameFilter.h"

namespace engine::render {
namespace {

// Tags keep a rectangle from signing like an image with the same numbers.
enum class Call : std::uint8_t { Mesh, Particles, Rect, Image, Text };

// Padding or an added field would change the size and stop the build here. Padding bytes may
// differ between equal particles, so signing them could make a still frame look changed.
static_assert(sizeof(Particle) == 11 * sizeof(float), "particles are signed as their bytes");

void SignMaterial(FrameSignature& s, const Material& m) {
    s.AddAddress(m.shading);
    s.Add(m.color);
    s.Add(m.values);
    s.Add(m.castsShadow);
}

}  // namespace

StillFrameFilter::StillFrameFilter(std::unique_ptr<Renderer> behind) : behind_(std::move(behind)) {}

void StillFrameFilter::DestroyMesh(MeshId mesh) {
    behind_->DestroyMesh(mesh);
    redraw_ = true;  // a draw of it still signs the same, but shows nothing now
}

void StillFrameFilter::DestroyTexture(TextureId texture) {
    behind_->DestroyTexture(texture);
    redraw_ = true;
}

void StillFrameFilter::Resize(int width, int height) {
    behind_->Resize(width, height);
    // Going from 800x600 to 640x480 and back between two frames would leave the signed size equal,
    // so the flag forces the draw.
    redraw_ = true;
}

void StillFrameFilter::BeginFrame(const FrameSettings& settings) {
    behind_->BeginFrame(settings);
    // The renderer behind now records a new frame, so there is no left-out one for ReadPixels to
    // draw.
    behindHoldsUndrawn_ = false;
    signature_.Reset();
    signature_.Add(settings.camera.view);
    signature_.Add(settings.camera.projection);
    const FrameLighting& light = settings.light;
    signature_.Add(light.direction);
    signature_.Add(light.color);
    signature_.Add(light.intensity);
    signature_.Add(light.ambient);
    signature_.Add(light.shadows);
    signature_.Add(light.shadowStrength);
    signature_.Add(light.shadowSoftness);
    signature_.Add(settings.clearColor);
}

void StillFrameFilter::DrawMesh(MeshId mesh, const Material& material, const glm::mat4& model,
                                const PropertyBlock* overrides) {
    behind_->DrawMesh(mesh, material, model, overrides);
    signature_.Add(Call::Mesh);
    signature_.Add(mesh);
    // What the block changes is signed, not the block: names the kind lacks draw nothing.
    SignMaterial(signature_, overrides ? material.With(*overrides) : material);
    signature_.Add(model);
}

void StillFrameFilter::DrawParticles(std::span<const Particle> particles) {
    behind_->DrawParticles(particles);
    signature_.Add(Call::Particles);
    signature_.Add(particles);
}

void StillFrameFilter::DrawRect(const Rect& rect, const glm::vec4& color) {
    behind_->DrawRect(rect, color);
    signature_.Add(Call::Rect);
    signature_.Add(rect);
    signature_.Add(color);
}

void StillFrameFilter::DrawImage(const Rect& rect, TextureId texture, const glm::vec4& tint,
                                 const Fill& fill) {
    behind_->DrawImage(rect, texture, tint, fill);
    signature_.Add(Call::Image);
    signature_.Add(rect);
    signature_.Add(texture);
    signature_.Add(tint);
    signature_.Add(fill.method);
    signature_.Add(fill.amount);
    signature_.Add(fill.reverse);
}

void StillFrameFilter::DrawText(std::string_view text, glm::vec2 position, float size,
                                const glm::vec4& color, TextAlign align) {
    behind_->DrawText(text, position, size, color, align);
    SignText(0, text, position, size, color, align);
}

void StillFrameFilter::DrawTextIn(FontId font, std::string_view text, glm::vec2 position,
                                  float size, const glm::vec4& color, TextAlign align) {
    behind_->DrawTextIn(font, text, position, size, color, align);
    SignText(font, text, position, size, color, align);
}

void StillFrameFilter::SignText(FontId font, std::string_view text, glm::vec2 position, float size,
                                const glm::vec4& color, TextAlign align) {
    signature_.Add(Call::Text);
    signature_.Add(font);
    signature_.Add(text);
    signature_.Add(position);
    signature_.Add(size);
    signature_.Add(color);
    signature_.Add(align);
}

void StillFrameFilter::EndFrame() {
    signature_.Add(behind_->Width());
    signature_.Add(behind_->Height());
    const std::uint64_t value = signature_.Value();
    // redraw_ starts true, so the first frame draws even if its signature happens to equal the
    // initial 0 of lastDrawn_.
    if (!skipping_ || redraw_ || value != lastDrawn_) {
        lastDrawn_ = value;
        Draw();
        return;
    }
    drawn_ = false;
    behindHoldsUndrawn_ = true;
}

// Shared by EndFrame and ReadPixels, so framesDrawn_ also counts frames drawn late for a read.
// Statistics are copied only here, which keeps those of the last drawn frame through left-out
// ones.
void StillFrameFilter::Draw() {
    behind_->EndFrame();
    stats_ = behind_->Stats();
    redraw_ = false;
    drawn_ = true;
    behindHoldsUndrawn_ = false;
    ++framesDrawn_;
}

Image StillFrameFilter::ReadPixels() {
    // Draw clears the flag, so a second read of the same frame does not draw it again;
    // FrameDrawn() turns true after the first.
    if (behindHoldsUndrawn_) Draw();
    return behind_->ReadPixels();
}

}  // namespace engine::render
