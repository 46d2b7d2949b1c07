// The renderer interface: meshes, textures, a frame of 3D draws, particles and a 2D overlay.
//
// A frame is BeginFrame, any number of Draw* calls, EndFrame. Draws are only recorded; EndFrame
// sorts and batches them (opaque draws grouped by mesh and shading kind into instanced calls,
// transparent ones back to front), renders the shadow map, the scene, the particles and then the
// overlay in the order the overlay calls came. Overlay coordinates are framebuffer pixels with
// the origin at the top left.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Font.h"
#include "engine/render/FontShelf.h"
#include "engine/render/FrameLighting.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ViewMatrices.h"

namespace engine::render {

using MeshId = std::uint32_t;     // 0 is "no mesh"
using TextureId = std::uint32_t;  // 0 is "no texture": a plain white one

struct FrameSettings {
    ViewMatrices camera;
    FrameLighting light;
    glm::vec4 clearColor{0.1f, 0.1f, 0.12f, 1.0f};
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

// How much of an image shows: Horizontal grows from the left (from the right when reversed),
// Vertical from the bottom, Radial clockwise from the top.
struct Fill {
    FillMethod method = FillMethod::None;
    float amount = 1.0f;
    bool reverse = false;
};

// A camera-facing quad. shape 0 is a soft round spot, 1 a hard-edged rectangle (confetti),
// 2 a four-pointed star.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec2 size{0.1f};
    float rotation = 0.0f;  // radians, around the view axis
    glm::vec4 color{1.0f};
    float shape = 0.0f;
};

struct RenderStats {
    int drawCalls = 0;  // every draw call of the frame, shadow pass included
    int shadowDrawCalls = 0;
    int sceneDraws = 0;  // DrawMesh calls recorded
    int triangles = 0;   // scene triangles drawn (without the shadow pass)
    int particles = 0;
    int overlayQuads = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual MeshId CreateMesh(const Mesh& mesh) = 0;
    virtual void DestroyMesh(MeshId mesh) = 0;
    virtual TextureId CreateTexture(const Image& image) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    virtual void Resize(int width, int height) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void BeginFrame(const FrameSettings& settings) = 0;
    virtual void DrawMesh(MeshId mesh, const Material& material, const glm::mat4& model,
                          const PropertyBlock* overrides = nullptr) = 0;
    virtual void DrawParticles(std::span<const Particle> particles) = 0;
    virtual void DrawRect(const Rect& rect, const glm::vec4& color) = 0;
    virtual void DrawImage(const Rect& rect, TextureId texture, const glm::vec4& tint,
                           const Fill& fill = {}) = 0;
    virtual void DrawText(std::string_view text, glm::vec2 position, float size,
                          const glm::vec4& color, TextAlign align = TextAlign::Left) = 0;
    virtual glm::vec2 MeasureText(std::string_view text, float size) const = 0;
    // Text in another TrueType font: LoadFont gives the id of a file's font (loaded once), and
    // the two calls take it. Font 0, and a file that does not load, draw in the default font.
    virtual FontId LoadFont(const std::string& /*path*/) { return 0; }
    virtual void DrawTextIn(FontId /*font*/, std::string_view text, glm::vec2 position, float size,
                            const glm::vec4& color, TextAlign align = TextAlign::Left) {
        DrawText(text, position, size, color, align);
    }
    virtual glm::vec2 MeasureTextIn(FontId /*font*/, std::string_view text, float size) const {
        return MeasureText(text, size);
    }
    virtual void EndFrame() = 0;

    // The last finished frame as RGBA, top row first.
    virtual Image ReadPixels() = 0;
    virtual const RenderStats& Stats() const = 0;
};

}  // namespace engine::render
