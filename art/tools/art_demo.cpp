// Renders a sample board into a PNG, to judge the look of planks and screws:
//   art_demo out.png [width height]
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "art/ArrowMesh.h"
#include "art/PlankMesh.h"
#include "art/ScrewMesh.h"
#include "art/WoodShading.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/GlRenderer.h"

using namespace engine::render;
using art::MakeArrow;
using art::MakePlank;
using art::MakeScrew;

namespace {

// One plank of the sample: its centre in the board's plane, its turn about Z, and the layer that
// the draw loop multiplies by layerGap to get its height.
struct PlankPlacement {
    float length;
    glm::vec2 centre;
    float angleDegrees;
    int layer;
    glm::vec4 paint;
};

// Scales the colour channels only; alpha passes through unchanged.
glm::vec4 Darker(glm::vec4 c, float k) {
    return {glm::vec3(c) * k, c.a};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s out.png [width height]\n", argv[0]);
        return 2;
    }
    // The size is taken only when both numbers are given; a width alone leaves both at their
    // defaults.
    const int width = argc >= 4 ? std::atoi(argv[2]) : 540;
    const int height = argc >= 4 ? std::atoi(argv[3]) : 960;
    std::string error;
    // The context comes before the renderer, whose GL calls need it, and as the earlier local it
    // is also destroyed after it.
    auto context = engine::platform::HeadlessContext::Create(&error);
    if (!context) {
        std::fprintf(stderr, "no headless GL context: %s\n", error.c_str());
        return 1;
    }
    auto renderer = GlRenderer::Create({.width = width, .height = height}, &error);
    if (!renderer) {
        std::fprintf(stderr, "renderer: %s\n", error.c_str());
        return 1;
    }

    // layerGap exceeds the thickness by 0.02, so stacked planks don't touch: layer 0 ends at z =
    // 0.15 and layer 1 begins at 0.32 - 0.15 = 0.17.
    const float plankWidth = 1.0f, thickness = 0.3f, layerGap = 0.32f;
    MeshId board = renderer->CreateMesh(MakePlank(
        {.length = 11.6f, .width = 7.4f, .thickness = 0.4f, .cornerRadius = 0.5f, .bevel = 0.08f}));
    MeshId screw = renderer->CreateMesh(MakeScrew({}));
    MeshId arrow = renderer->CreateMesh(MakeArrow(0.5f, 0.4f));
    const PlankPlacement planks[] = {
        {5.0f, {0.0f, 3.6f}, 0.0f, 0, {0.93f, 0.42f, 0.33f, 1}},
        {4.0f, {-1.6f, 0.0f}, 90.0f, 0, {0.36f, 0.62f, 0.88f, 1}},
        {3.0f, {0.6f, -1.4f}, 0.0f, 0, {0.98f, 0.78f, 0.32f, 1}},
        {6.0f, {0.2f, 1.2f}, 0.0f, 1, {0.45f, 0.78f, 0.45f, 1}},
        {3.5f, {2.2f, -0.9f}, 90.0f, 1, {0.72f, 0.5f, 0.86f, 1}},
        {4.5f, {-0.6f, -3.6f}, 0.0f, 1, {0.96f, 0.58f, 0.3f, 1}},
    };
    // Length is the only dimension that varies, so planks of equal length share a mesh. The draw
    // loop looks up the same stored float, so exact comparison is enough.
    std::map<float, MeshId> plankMeshes;
    for (const PlankPlacement& p : planks) {
        if (!plankMeshes.count(p.length)) {
            plankMeshes[p.length] = renderer->CreateMesh(MakePlank({.length = p.length,
                                                                    .width = plankWidth,
                                                                    .thickness = thickness,
                                                                    .cornerRadius = 0.45f,
                                                                    .bevel = 0.06f}));
        }
    }

    FrameSettings frame;
    // The eye sits a little below the centre, so the planks' lower edges show. The casts matter:
    // 540 / 960 in integers would give an aspect of 0.
    frame.camera =
        ViewMatrices::Perspective({0, -1.2f, 17.0f}, {0, 0, 0}, 40.0f,
                                  static_cast<float>(width) / static_cast<float>(height));
    frame.light.direction = glm::normalize(glm::vec3(0.45f, -0.55f, -1.0f));
    frame.clearColor = {0.16f, 0.2f, 0.3f, 1.0f};
    renderer->BeginFrame(frame);

    Material boardWood = art::WoodMaterial({0.78f, 0.6f, 0.42f, 1}, {0.55f, 0.38f, 0.24f, 1});
    boardWood.Set("grainStrength", 0.6f);
    boardWood.Set("grainScale", 0.6f);
    // The quarter turn stands the board's long side upright. Its top face is at -0.45 + 0.2 =
    // -0.25, below the lowest planks' underside at -0.15.
    renderer->DrawMesh(
        board, boardWood,
        glm::rotate(glm::translate(glm::mat4(1), {0, 0, -0.45f}), glm::radians(90.0f), {0, 0, 1}));
    // Both colours are placeholders: the property block replaces them for each plank, so one
    // material serves them all.
    Material paint = art::WoodMaterial({1, 1, 1, 1}, {0, 0, 0, 1});
    Material steel = Material::Metal({0.82f, 0.84f, 0.88f, 1}, 0.25f);
    Material arrowPaint = Material::Unlit({1, 1, 1, 0.9f});
    PropertyBlock block;
    for (const PlankPlacement& p : planks) {
        float z = static_cast<float>(p.layer) * layerGap;
        glm::mat4 model = glm::rotate(glm::translate(glm::mat4(1), {p.centre, z}),
                                      glm::radians(p.angleDegrees), {0, 0, 1});
        block.SetColor(kPropertyColor, p.paint);
        // The grain is the plank's own paint at 72 percent, so a red of 0.93 becomes about 0.67.
        block.SetColor("_GrainColor", Darker(p.paint, 0.72f));
        renderer->DrawMesh(plankMeshes[p.length], paint, model, &block);
        // Screws sit 0.5 in from each end: a plank of length 5 gets them at x = -2 and 2.
        float end = p.length * 0.5f - 0.5f;
        for (float x : {-end, end}) {
            // Built on the plank's matrix, so the screws follow its position and turn. A screw's
            // underside is its own z = 0, which puts the head right on the top face.
            glm::mat4 at = glm::translate(model, {x, 0, thickness * 0.5f});
            // Turning each screw by an angle taken from its x keeps the slots from all lining up.
            renderer->DrawMesh(screw, steel, glm::rotate(at, x * 0.7f, {0, 0, 1}));
        }
        // Lifted 0.011 off the top face so that the two surfaces don't fight for the same depth.
        renderer->DrawMesh(arrow, arrowPaint,
                           glm::translate(model, {0, 0, thickness * 0.5f + 0.011f}));
    }
    renderer->DrawText("Level 7", {width * 0.5f, 40.0f}, 44.0f, {1, 1, 1, 1}, TextAlign::Center);
    renderer->EndFrame();

    if (!WritePng(argv[1], renderer->ReadPixels())) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    const RenderStats& stats = renderer->Stats();
    std::printf("%s: %dx%d, %d draws in %d calls (MSAA x%d), %s\n", argv[1], width, height,
                stats.sceneDraws, stats.drawCalls, renderer->MsaaSamples(),
                context->RendererName().c_str());
    return 0;
}
