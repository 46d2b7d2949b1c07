/*
 * Collects a frame's meshes, particles and overlay shapes on the CPU, then draws them all with
 * OpenGL ES at the end of the frame. BeginFrame empties the lists, the Draw calls fill them, and
 * EndFrame uploads the instance data once and runs the shadow, scene, particle and overlay passes
 * in that order. Meshes and textures live in maps from ids to GL objects, with ids from one shared
 * counter. Passes hand GL state on to each other: the particle pass draws into the framebuffer the
 * scene pass bound. A GLES3 context must be current from Create to destruction.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/base/Log.h"
#include "engine/render/GlShaders.h"
#include "engine/render/MeshTopology.h"
#include "engine/render/StandardShadings.h"

namespace engine::render {
namespace {

// A low-quality scene's share of each side: on a two-core software rasteriser the largest board
// is fragment-bound, and the interface's text and icons are drawn sharp over it anyway.
constexpr float kLowQualitySceneScale = 0.5f;
// The desktop window's half-size scene (270x480): a phone's canvas at two or three device
// pixels per point gets about the desktop's fragment work, not four or nine times it.
constexpr int kLowQualityScenePixels = 130'000;

// The vertex buffer's layout in CreateMesh: with tightly packed glm vectors a vertex takes 32
// bytes, the normal starting at byte 12 and the uv at byte 24. The attribute pointers take their
// offsets from this struct, so a field can move without touching them.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte offset
// into that buffer, hence the cast from a number to a pointer that is not dereferenced here.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Expects tightly packed rows of four-byte RGBA pixels and leaves the new texture bound to the
// active unit. The caller owns the returned name.
GLuint UploadTexture(int width, int height, const std::uint8_t* pixels, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // GL's default minifying filter reads mipmaps, and a texture without them would then be
    // incomplete, so the filter has to be set in both cases.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

}  // namespace

// Overwrites just the five quality fields; size, font path and output target pass through as
// given. Any quality other than Low takes the second branch.
GlRendererConfig ForQuality(GlRendererConfig config, RenderQuality quality) {
    if (quality == RenderQuality::Low) {
        config.msaaSamples = 0;
        config.shadowMapSize = 1024;
        // One tap is still a 2x2 comparison blend; the half-size pass and its stretch soften
        // the edge more than three more taps would.
        config.shadowTaps = 1;
        config.sceneScale = kLowQualitySceneScale;
        config.scenePixelBudget = kLowQualityScenePixels;
    } else {
        // Multisampling goes with a full-size scene, so the scale returns to 1 and the pixel
        // budget to 0, which also clears values left by an earlier call for Low.
        config.msaaSamples = 4;
        config.shadowMapSize = 2048;
        config.shadowTaps = 9;
        config.sceneScale = 1.0f;
        config.scenePixelBudget = 0;
    }
    return config;
}

// glGetString gives null on an error, and building a std::string from null is undefined, so that
// case is replaced before the conversion.
std::string CurrentGlRendererName() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Runs Init on a fresh object and hands it out only when that succeeds. On failure the half-built
// renderer is destroyed here, which the destructor has to cope with.
std::unique_ptr<GlRenderer> GlRenderer::Create(const GlRendererConfig& config, std::string* error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init(config, error)) return nullptr;
    return renderer;
}

bool GlRenderer::Init(const GlRendererConfig& config, std::string* error) {
    // Has to come before the first Prepare, because the tap count is built into each kind's
    // fragment shader source. Kinds prepared later read the same stored value.
    shadowTaps_ = config.shadowTaps;
    font_ = Font::Load(config.fontPath);
    if (!font_) {
        if (error) *error = "cannot load font " + config.fontPath;
        return false;
    }
    // Building the engine's own kinds here turns a broken shader into a failed Create rather than
    // a logged error in the middle of a frame.
    for (const Shading* shading : {&MetalShading(), &UnlitShading(), &TransparentShading()}) {
        if (!Prepare(*shading, error)) return false;
    }
    shadowProgram_ = GlProgram::Build(ShadowVertexShader(), ShadowFragmentShader(), error);
    particleProgram_ = GlProgram::Build(ParticleVertexShader(), ParticleFragmentShader(), error);
    overlayProgram_ = GlProgram::Build(OverlayVertexShader(), OverlayFragmentShader(), error);
    if (!shadowProgram_ || !particleProgram_ || !overlayProgram_) return false;
    shadowLightViewProj_ = shadowProgram_->Uniform("uLightViewProj");
    particleView_ = particleProgram_->Uniform("uView");
    particleProjection_ = particleProgram_->Uniform("uProjection");
    overlayScreen_ = overlayProgram_->Uniform("uScreen");
    overlayTexture_ = overlayProgram_->Uniform("uTexture");

    targets_ = std::make_unique<GlTargets>(config.shadowMapSize, config.msaaSamples,
                                           config.toDefaultFramebuffer, config.sceneScale,
                                           config.scenePixelBudget);
    targets_->Resize(config.width, config.height);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = UploadTexture(1, 1, white, false);
    const Image& atlas = font_->Atlas();
    // nextId_ starts at 1, which leaves texture id 0 free to mean no texture; OverlayPass draws
    // that id with the white texel.
    fontTexture_ = nextId_++;
    textures_[fontTexture_] = UploadTexture(atlas.width, atlas.height, atlas.pixels.data(), true);
    glGenBuffers(1, &instanceBuffer_);

    // Particles: one shared corner quad plus a stream of per-particle attributes.
    const glm::vec2 corners[6] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f},
                                  {-0.5f, -0.5f}, {0.5f, 0.5f},  {-0.5f, 0.5f}};
    // A vertex array records, for each attribute, the buffer bound to GL_ARRAY_BUFFER when
    // glVertexAttribPointer is called. The corner buffer is therefore bound for location 0 and the
    // particle buffer for locations 1 to 4, and the two blocks cannot be merged.
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleCorners_);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), Offset(0));
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const GLsizei ps = sizeof(ParticleInstance);
    // Float counts of the four per-particle attributes, in the order of the offsets below: center,
    // size with rotation, color and shape. Both arrays and ParticleInstance have to change
    // together.
    const int sizes[4] = {3, 3, 4, 1};
    const std::size_t offsets[4] = {
        offsetof(ParticleInstance, center), offsetof(ParticleInstance, sizeRotation),
        offsetof(ParticleInstance, color), offsetof(ParticleInstance, shape)};
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i + 1);
        glVertexAttribPointer(i + 1, sizes[i], GL_FLOAT, GL_FALSE, ps, Offset(offsets[i]));
        // A divisor of 1 advances the attribute once per instance, while location 0 keeps 0 and
        // advances per vertex. Three particles thus run 18 vertices, and the six of one quad share
        // one set of attributes.
        glVertexAttribDivisor(i + 1, 1);
    }

    // The overlay has ordinary per-vertex attributes and no instancing. The pointers set here stay
    // valid when OverlayPass refills the buffer, since glBufferData replaces the contents but
    // keeps the buffer's name.
    glGenVertexArrays(1, &overlayVao_);
    glBindVertexArray(overlayVao_);
    glGenBuffers(1, &overlayBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    const GLsizei os = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, os, Offset(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, os, Offset(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, os, Offset(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);
    return true;
}

// Also runs after a failed Init, when some names are still 0; GL ignores 0 in these delete calls.
// The font atlases are entries of textures_, so the loop frees them too. Programs and targets go
// afterwards, with their owning pointers.
GlRenderer::~GlRenderer() {
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
    for (auto& [id, texture] : textures_)
        glDeleteTextures(1, &texture);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleCorners_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayBuffer_);
}

// Normals and uvs may be shorter than the positions: with 4 positions and 2 normals, vertices 2
// and 3 get the normal (0, 0, 1). Bounds and closedness are worked out once here, for the queue
// and for the culling choice in the shadow and scene passes.
MeshId GlRenderer::CreateMesh(const Mesh& mesh) {
    std::vector<MeshVertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = {mesh.positions[i],
                       i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 0, 1),
                       i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0)};
    }
    GpuMesh gpu;
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.bounds = mesh.ComputeBounds();
    gpu.closed = IsClosedSurface(mesh);
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kAttribNormal);
    glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kAttribUv);
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshVertex, uv)));
    // Per-instance attributes are only switched on here, and no pointer is set. PointInstances
    // fills the pointers in before each draw, when the batch's place in the instance buffer is
    // known.
    for (GLuint a = kAttribModel; a <= kAttribNormalMatrix + 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glGenBuffers(1, &gpu.indices);
    // The index buffer binding belongs to the vertex array, so it is made while that array is
    // bound. The array is unbound afterwards so that later index buffer binds cannot alter this
    // mesh.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    MeshId id = nextId_++;
    meshes_[id] = gpu;
    return id;
}

// An unknown id is ignored. A mesh already queued this frame has to stay until EndFrame is done,
// because the passes look it up with at(), which throws for a missing id.
void GlRenderer::DestroyMesh(MeshId id) {
    auto it = meshes_.find(id);
    if (it == meshes_.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vertices);
    glDeleteBuffers(1, &it->second.indices);
    meshes_.erase(it);
}

// An empty image yields id 0, which the overlay draws as plain white.
TextureId GlRenderer::CreateTexture(const Image& image) {
    if (image.Empty()) return 0;
    TextureId id = nextId_++;
    textures_[id] = UploadTexture(image.width, image.height, image.pixels.data(), true);
    return id;
}

// Font atlases share the id space of ordinary textures, so the default font's and those from
// LoadFont are refused here; text would otherwise lose its glyphs. A texture destroyed while still
// queued for the overlay is drawn as white by OverlayPass.
void GlRenderer::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end() || id == fontTexture_) return;
    for (const auto& [font, texture] : fontTextures_)
        if (texture == id) return;
    glDeleteTextures(1, &it->second);
    textures_.erase(it);
}

void GlRenderer::Resize(int width, int height) {
    targets_->Resize(width, height);
}

// Settings are kept until EndFrame, where the camera, light and clear color are read. The lists
// are emptied here rather than in EndFrame, so Stats stays readable between frames.
void GlRenderer::BeginFrame(const FrameSettings& settings) {
    frame_ = settings;
    queue_.Clear();
    particles_.clear();
    overlay_.Clear();
    stats_ = {};
}

// Issues no GL call: it looks up the mesh's bounds and queues the draw. Unknown mesh ids are
// dropped silently.
void GlRenderer::DrawMesh(MeshId mesh, const Material& material, const glm::mat4& model,
                          const PropertyBlock* overrides) {
    auto it = meshes_.find(mesh);
    if (it == meshes_.end()) return;
    queue_.Add(mesh, it->second.bounds, material, model, overrides);
}

void GlRenderer::DrawParticles(std::span<const Particle> particles) {
    particles_.insert(particles_.end(), particles.begin(), particles.end());
}

void GlRenderer::DrawRect(const Rect& rect, const glm::vec4& color) {
    overlay_.AddImage(rect, 0, color, {});
}

void GlRenderer::DrawImage(const Rect& rect, TextureId texture, const glm::vec4& tint,
                           const Fill& fill) {
    overlay_.AddImage(rect, texture, tint, fill);
}

// glyphs_ is scratch space shared with DrawTextIn; its quads go to the overlay before the next
// layout reuses it.
void GlRenderer::DrawText(std::string_view text, glm::vec2 position, float size,
                          const glm::vec4& color, TextAlign align) {
    font_->Layout(text, position, size, align, glyphs_);
    overlay_.AddGlyphs(glyphs_, fontTexture_, color);
}

glm::vec2 GlRenderer::MeasureText(std::string_view text, float size) const {
    return font_->Measure(text, size);
}

// The atlas is uploaded only when the shelf reports a new load, so asking again for a loaded font
// creates no second texture.
FontId GlRenderer::LoadFont(const std::string& path) {
    bool loadedNow = false;
    FontId id = fonts_.Load(path, &loadedNow);
    if (loadedNow) {
        const Image& atlas = fonts_.Find(id)->Atlas();
        TextureId texture = nextId_++;
        textures_[texture] = UploadTexture(atlas.width, atlas.height, atlas.pixels.data(), true);
        fontTextures_[id] = texture;
    }
    return id;
}

// An id the shelf does not know falls back to the default font, as it does in MeasureTextIn, so
// measured and drawn text agree. For known fonts at() finds the atlas entry that LoadFont made.
void GlRenderer::DrawTextIn(FontId font, std::string_view text, glm::vec2 position, float size,
                            const glm::vec4& color, TextAlign align) {
    const Font* face = fonts_.Find(font);
    if (!face) return DrawText(text, position, size, color, align);
    face->Layout(text, position, size, align, glyphs_);
    overlay_.AddGlyphs(glyphs_, fontTextures_.at(font), color);
}

glm::vec2 GlRenderer::MeasureTextIn(FontId font, std::string_view text, float size) const {
    const Font* face = fonts_.Find(font);
    return face ? face->Measure(text, size) : MeasureText(text, size);
}

// OpenGL ES 3.0 has no draw call that takes a first instance, so the start is moved through the
// attribute pointers: a batch from instance 5 reads from byte 5 * sizeof(InstanceData). The
// pointers are stored in the bound vertex array, so the mesh's array must be bound before this is
// called.
void GlRenderer::PointInstances(int firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = sizeof(InstanceData);
    std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(InstanceData);
    // A matrix attribute takes one location per column. Column 2 of the model matrix sits two
    // vec4, or 32 bytes, past the matrix's start.
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribPointer(kAttribModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(InstanceData, model) + c * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, color)));
    for (GLuint s = 0; s < static_cast<GLuint>(kShadingSlots); ++s) {
        glVertexAttribPointer(
            kAttribValues + s, 4, GL_FLOAT, GL_FALSE, stride,
            Offset(base + offsetof(InstanceData, values) + s * sizeof(glm::vec4)));
    }
    for (GLuint c = 0; c < 3; ++c) {
        glVertexAttribPointer(
            kAttribNormalMatrix + c, 3, GL_FLOAT, GL_FALSE, stride,
            Offset(base + offsetof(InstanceData, normalMatrix) + c * sizeof(glm::vec3)));
    }
}

// Draws with whatever program and state the calling pass has set. Shadow batches come through here
// too, so drawCalls includes those counted in shadowDrawCalls.
void GlRenderer::IssueBatch(const DrawBatch& batch) {
    const GpuMesh& mesh = meshes_.at(batch.mesh);
    glBindVertexArray(mesh.vao);
    PointInstances(batch.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            batch.instanceCount);
    ++stats_.drawCalls;
}

void GlRenderer::ShadowPass(const glm::mat4& lightViewProj) {
    targets_->BindShadow();
    // glClear obeys the depth mask, so writing must be on before the depth clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // A closed mesh's faces turned from the light lie behind those turned to it, so leaving
    // them out changes no depth in the map.
    glCullFace(GL_BACK);
    // Slope-scaled offset keeps lit faces from shadowing themselves (acne).
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The offset is 2 times the polygon's depth slope plus 4 times the smallest resolvable depth
    // step. Steep faces get pushed further, and faces square to the light still get the constant
    // part.
    glPolygonOffset(2.0f, 4.0f);
    shadowProgram_->Use();
    glUniformMatrix4fv(shadowLightViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    for (const DrawBatch& batch : queue_.Opaque()) {
        if (!batch.castsShadow) continue;
        if (meshes_.at(batch.mesh).closed)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        IssueBatch(batch);
        ++stats_.shadowDrawCalls;
    }
    // Left on, the offset would shift the scene's depths as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
}

// Uniform values belong to a program object and glUniform writes to the one in use, so the program
// must be made current first and each kind needs its own upload. The light direction must not be
// zero, since normalizing divides by its length.
void GlRenderer::SetLightUniforms(const SceneUniforms& at, const glm::mat4& lightViewProj,
                                  bool shadows) const {
    const FrameLighting& light = frame_.light;
    glm::mat4 viewProj = frame_.camera.ViewProjection();
    glUniformMatrix4fv(at.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(at.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glm::vec3 dir = glm::normalize(light.direction);
    glUniform3fv(at.lightDir, 1, glm::value_ptr(dir));
    glm::vec3 color = light.color * light.intensity;
    glUniform3fv(at.lightColor, 1, glm::value_ptr(color));
    glUniform3fv(at.ambient, 1, glm::value_ptr(light.ambient));
    glm::vec3 eye = frame_.camera.Position();
    glUniform3fv(at.cameraPos, 1, glm::value_ptr(eye));
    glUniform1f(at.shadowStrength, shadows ? light.shadowStrength : 0.0f);
    glUniform1f(at.shadowSoftness, light.shadowSoftness);
    glUniform1f(at.shadowsOn, shadows ? 1.0f : 0.0f);
    // One shadow-map texel in texture coordinates: 1/2048, about 0.00049, for a map 2048 texels
    // wide. The same value serves both axes.
    float texel = 1.0f / static_cast<float>(targets_->ShadowSize());
    glUniform2f(at.shadowTexel, texel, texel);
    // This is the number of the texture unit, matching GL_TEXTURE0 where ScenePass binds the
    // shadow map.
    glUniform1i(at.shadowMap, 0);
}

void GlRenderer::ScenePass(const glm::mat4& lightViewProj, bool shadows) {
    targets_->BindScene();
    const glm::vec4& c = frame_.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targets_->ShadowTexture());
    // A view that mirrors the world (x to the right while looking down +z) turns every
    // triangle's winding around; the shaders' two-sided normals read gl_FrontFacing.
    bool mirrored = glm::determinant(glm::mat3(frame_.camera.view)) < 0.0f;
    glFrontFace(mirrored ? GL_CW : GL_CCW);

    const Shading* current = nullptr;
    const SceneProgram* scene = nullptr;
    bool culling = false;
    // Brings GL in line with the culling flag, which the lambda below trusts when it skips
    // redundant switches.
    glDisable(GL_CULL_FACE);
    auto cull = [&](bool on) {
        if (on == culling) return;
        culling = on;
        if (on)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    };
    // Switches programs only when the shading differs from the previous batch's. The kept pointer
    // stays valid when ProgramFor adds another kind, because std::map does not move its entries. A
    // kind without a program leaves scene null, so its batches are skipped and not counted.
    auto draw = [&](const DrawBatch& batch) {
        if (batch.shading != current) {
            current = batch.shading;
            scene = ProgramFor(*current);
            if (scene) {
                scene->program->Use();
                SetLightUniforms(scene->uniforms, lightViewProj, shadows);
            }
        }
        if (!scene) return;
        IssueBatch(batch);
        // 36 indices drawn for 10 instances count as 120 triangles. Shadow draws add nothing here.
        stats_.triangles += meshes_.at(batch.mesh).indexCount / 3 * batch.instanceCount;
    };
    for (const DrawBatch& batch : queue_.Opaque()) {
        cull(meshes_.at(batch.mesh).closed);
        draw(batch);
    }
    cull(false);  // a see-through solid shows its far side through its near one
    if (!queue_.Transparent().empty()) {
        // Transparent batches still test against opaque depth but do not write their own, so one
        // see-through surface cannot cut out another drawn after it. They are drawn in the order
        // the queue gives.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const DrawBatch& batch : queue_.Transparent())
            draw(batch);
        glDepthMask(GL_TRUE);
    }
    // ShadowPass culls back faces without setting the winding itself, so a mirrored view must not
    // leave GL_CW behind for the next frame.
    glFrontFace(GL_CCW);
}

// Does nothing for a kind that already has a program, but tries again for one that failed before.
// Programs are keyed by the shading's address, so a shading must stay where it is while the
// renderer uses it.
bool GlRenderer::Prepare(const Shading& shading, std::string* error) {
    auto it = scenePrograms_.find(&shading);
    if (it != scenePrograms_.end() && it->second.program) return true;
    // A shading that carries its own error is not compiled; the error is reported as the reason.
    std::string why = shading.error();
    SceneProgram scene;
    if (why.empty()) {
        scene.program =
            GlProgram::Build(SceneVertexShader(), SceneFragmentShader(shading, shadowTaps_), &why);
        if (!scene.program) why = "shading '" + shading.name() + "': " + why;
    }
    if (const GlProgram* p = scene.program.get()) {
        // A uniform the driver has optimised away gets location -1, which glUniform ignores, so a
        // kind need not use all of these.
        scene.uniforms = {.viewProj = p->Uniform("uViewProj"),
                          .lightViewProj = p->Uniform("uLightViewProj"),
                          .lightDir = p->Uniform("uLightDir"),
                          .lightColor = p->Uniform("uLightColor"),
                          .ambient = p->Uniform("uAmbient"),
                          .cameraPos = p->Uniform("uCameraPos"),
                          .shadowStrength = p->Uniform("uShadowStrength"),
                          .shadowSoftness = p->Uniform("uShadowSoftness"),
                          .shadowsOn = p->Uniform("uShadowsOn"),
                          .shadowTexel = p->Uniform("uShadowTexel"),
                          .shadowMap = p->Uniform("uShadowMap")};
    }
    // Stored on failure as well: the entry without a program is what keeps ProgramFor from
    // building and logging the kind again each frame.
    scenePrograms_[&shading] = std::move(scene);
    if (error && !why.empty()) *error = why;
    return why.empty();
}

const GlRenderer::SceneProgram* GlRenderer::ProgramFor(const Shading& shading) {
    auto it = scenePrograms_.find(&shading);
    if (it == scenePrograms_.end()) {
        std::string error;
        if (!Prepare(shading, &error)) Log::Error(error);
        // Prepare has stored an entry by now whether or not the build worked, so the lookup
        // succeeds.
        it = scenePrograms_.find(&shading);
    }
    return it->second.program ? &it->second : nullptr;
}

// Runs after the scene so the particles blend over it. Depth testing hides them behind opaque
// surfaces, and with depth writes off they do not hide one another. They are drawn in the order
// they were added.
void GlRenderer::ParticlePass() {
    if (particles_.empty()) return;
    std::vector<ParticleInstance>& data = particleData_;
    data.clear();
    for (const Particle& p : particles_) {
        data.push_back({p.position, {p.size, p.rotation}, p.color, p.shape});
    }
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(ParticleInstance)),
                 data.data(), GL_STREAM_DRAW);
    particleProgram_->Use();
    glUniformMatrix4fv(particleView_, 1, GL_FALSE, glm::value_ptr(frame_.camera.view));
    glUniformMatrix4fv(particleProjection_, 1, GL_FALSE, glm::value_ptr(frame_.camera.projection));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(particleVao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(data.size()));
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
    stats_.particles = static_cast<int>(data.size());
}

// Shapes are drawn batch by batch in list order without depth testing, so later ones cover earlier
// ones. The shape count is stored before the early return, so an empty overlay still reports it.
void GlRenderer::OverlayPass() {
    const auto& vertices = overlay_.Vertices();
    stats_.overlayQuads = overlay_.ShapeCount();
    if (vertices.empty()) return;
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    overlayProgram_->Use();
    // The full output size, not the scene's, so overlay coordinates do not depend on the scene
    // scale.
    glUniform2f(overlayScreen_, static_cast<float>(Width()), static_cast<float>(Height()));
    glUniform1i(overlayTexture_, 0);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const OverlayBatch& batch : overlay_.Batches()) {
        auto it = textures_.find(batch.texture);
        glBindTexture(GL_TEXTURE_2D, it == textures_.end() ? whiteTexture_ : it->second);
        glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
        ++stats_.drawCalls;
    }
}

void GlRenderer::EndFrame() {
    // Batches and instance data exist only after Build, so everything below that asks the queue
    // depends on it. One upload then serves both the shadow and the scene pass.
    queue_.Build(frame_.camera.view);
    stats_.sceneDraws = queue_.DrawCount();
    const auto& instances = queue_.Instances();
    if (!instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                     instances.data(), GL_STREAM_DRAW);
    }
    // Without opaque draws there are no bounds to fit the light to, so the shadow pass is skipped.
    // The matrix stays identity and the shaders are told that shadows are off.
    bool shadows = frame_.light.shadows && queue_.HasOpaque();
    glm::mat4 lightViewProj{1.0f};
    if (shadows) {
        lightViewProj = FitLightViewProjection(frame_.light.direction, queue_.OpaqueBounds());
        ShadowPass(lightViewProj);
    }
    ScenePass(lightViewProj, shadows);
    ParticlePass();
    if (targets_->SceneScaled()) {
        targets_->Resolve();  // the interface goes over the stretched scene, at full size
        targets_->BindOutput();
        OverlayPass();
    } else {
        // At full scale the overlay is drawn into the scene target that is still bound, and a
        // single resolve carries both to the output.
        OverlayPass();
        targets_->Resolve();
    }
    glBindVertexArray(0);
}

// Reads the finished output, so it belongs after EndFrame. It waits for the GPU, because the
// pixels go straight to client memory, and it leaves framebuffer 0 bound.
Image GlRenderer::ReadPixels() {
    Image image = Image::Filled(Width(), Height(), {0, 0, 0, 0});
    std::vector<std::uint8_t> raw(image.pixels.size());
    targets_->BindOutputForRead();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const std::size_t row = static_cast<std::size_t>(Width()) * 4;
    for (int y = 0; y < Height(); ++y) {  // GL rows run bottom to top
        // For a height of 960, image row 0 is copied from GL row 959 and row 959 from GL row 0.
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>((Height() - 1 - y) * row), row,
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    return image;
}

}  // namespace engine::render
