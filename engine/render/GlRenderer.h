// The OpenGL ES 3.0 renderer. Needs a current GLES3 context (a Window or a HeadlessContext).
//
// The scene is drawn into a multisampled framebuffer and resolved into either an offscreen
// target (read back with ReadPixels) or the window's default framebuffer. Opaque meshes that
// are closed surfaces (MeshTopology.h) are drawn without their back faces; open ones, such as
// a quad, show both sides. The shadow map covers
// the bounds of the frame's opaque draws, so it stays sharp however the board is sized.
//
// Each shading kind gets its own program, built when the renderer is made (the engine's
// kinds), by Prepare, or on the first frame that draws the kind. A kind whose program does not
// build is logged as an error once and its draws are left out. Uniform locations are looked up
// once, when a program is built.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/GlTargets.h"
#include "engine/render/OverlayBuilder.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneQueue.h"

namespace engine::render {

struct GlRendererConfig {
    int width = 540;
    int height = 960;
    int msaaSamples = 4;
    int shadowMapSize = 2048;
    int shadowTaps = 9;                 // 9 (3x3), 4 (2x2) or 1, each a 2x2 comparison blend
    bool toDefaultFramebuffer = false;  // true when drawing into a window
    // The share of each side the scene and its particles are drawn at, stretched to the full
    // size before the overlay (GlTargets.h); 1 whenever multisampling is on.
    float sceneScale = 1.0f;
    // At most this many scene pixels, by a smaller scale on a large output (0: any number).
    int scenePixelBudget = 0;
    std::string fontPath = kDefaultFontPath;
};

// The config with the multisampling, shadow and scene scale of a quality (RenderQuality.h).
GlRendererConfig ForQuality(GlRendererConfig config, RenderQuality quality);
// GL_RENDERER of the current context ("llvmpipe (LLVM 15.0.6, 256 bits)").
std::string CurrentGlRendererName();

class GlRenderer final : public Renderer {
public:
    // Null (with the reason in *error) when a shader fails or the font cannot be loaded.
    static std::unique_ptr<GlRenderer> Create(const GlRendererConfig& config,
                                              std::string* error = nullptr);
    ~GlRenderer() override;

    MeshId CreateMesh(const Mesh& mesh) override;
    void DestroyMesh(MeshId mesh) override;
    TextureId CreateTexture(const Image& image) override;
    void DestroyTexture(TextureId texture) override;

    void Resize(int width, int height) override;
    int Width() const override { return targets_->Width(); }
    int Height() const override { return targets_->Height(); }

    void BeginFrame(const FrameSettings& settings) override;
    void DrawMesh(MeshId mesh, const Material& material, const glm::mat4& model,
                  const PropertyBlock* overrides = nullptr) override;
    void DrawParticles(std::span<const Particle> particles) override;
    void DrawRect(const Rect& rect, const glm::vec4& color) override;
    void DrawImage(const Rect& rect, TextureId texture, const glm::vec4& tint,
                   const Fill& fill = {}) override;
    void DrawText(std::string_view text, glm::vec2 position, float size, const glm::vec4& color,
                  TextAlign align = TextAlign::Left) override;
    glm::vec2 MeasureText(std::string_view text, float size) const override;
    FontId LoadFont(const std::string& path) override;
    void DrawTextIn(FontId font, std::string_view text, glm::vec2 position, float size,
                    const glm::vec4& color, TextAlign align = TextAlign::Left) override;
    glm::vec2 MeasureTextIn(FontId font, std::string_view text, float size) const override;
    void EndFrame() override;

    Image ReadPixels() override;
    const RenderStats& Stats() const override { return stats_; }
    int MsaaSamples() const { return targets_->Samples(); }
    int SceneWidth() const { return targets_->SceneWidth(); }
    int SceneHeight() const { return targets_->SceneHeight(); }
    int ShadowMapSize() const { return targets_->ShadowSize(); }

    // Builds the kind's program now; false with the driver's log in *error when it fails.
    bool Prepare(const Shading& shading, std::string* error = nullptr);

private:
    // Locations of the scene frame's uniforms (GlShaders.cpp) in one kind's program.
    struct SceneUniforms {
        GLint viewProj, lightViewProj, lightDir, lightColor, ambient, cameraPos;
        GLint shadowStrength, shadowSoftness, shadowsOn, shadowTexel, shadowMap;
    };
    struct SceneProgram {
        std::unique_ptr<GlProgram> program;  // null: the kind did not build
        SceneUniforms uniforms{};
    };
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        Bounds bounds;
        bool closed = false;
    };

    GlRenderer() = default;
    bool Init(const GlRendererConfig& config, std::string* error);
    void PointInstances(int firstInstance) const;
    void IssueBatch(const DrawBatch& batch);
    void ShadowPass(const glm::mat4& lightViewProj);
    void ScenePass(const glm::mat4& lightViewProj, bool shadows);
    void ParticlePass();
    void OverlayPass();
    void SetLightUniforms(const SceneUniforms& at, const glm::mat4& lightViewProj,
                          bool shadows) const;
    // The kind's program, built on first use; null when it does not build.
    const SceneProgram* ProgramFor(const Shading& shading);

    std::unique_ptr<GlTargets> targets_;
    int shadowTaps_ = 9;
    // Entries without a program are kinds that failed to build, so they are reported once.
    std::map<const Shading*, SceneProgram> scenePrograms_;
    std::unique_ptr<GlProgram> shadowProgram_, particleProgram_, overlayProgram_;
    GLint shadowLightViewProj_ = -1;
    GLint particleView_ = -1, particleProjection_ = -1;
    GLint overlayScreen_ = -1, overlayTexture_ = -1;
    std::unique_ptr<Font> font_;
    FontShelf fonts_;
    std::map<FontId, TextureId> fontTextures_;  // their atlases, kept in textures_
    std::map<MeshId, GpuMesh> meshes_;
    std::map<TextureId, GLuint> textures_;
    std::uint32_t nextId_ = 1;
    TextureId fontTexture_ = 0;
    GLuint whiteTexture_ = 0;
    GLuint instanceBuffer_ = 0;
    GLuint particleVao_ = 0, particleCorners_ = 0, particleBuffer_ = 0;
    GLuint overlayVao_ = 0, overlayBuffer_ = 0;

    FrameSettings frame_;
    SceneQueue queue_;
    std::vector<Particle> particles_;
    struct ParticleInstance {  // the particle buffer's layout
        glm::vec3 center;
        glm::vec3 sizeRotation;
        glm::vec4 color;
        float shape;
    };
    std::vector<ParticleInstance> particleData_;  // this frame's, its storage kept
    std::vector<GlyphQuad> glyphs_;  // one text's layout, its storage kept across frames
    OverlayBuilder overlay_;
    RenderStats stats_;
};

}  // namespace engine::render
