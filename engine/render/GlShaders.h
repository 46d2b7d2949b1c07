// GLSL ES 3.00 sources of the renderer's programs (they run unchanged under WebGL 2).
//
// The shadow filter, Lit(), is part of every lit kind's fragment. Its cost per fragment with
// `shadowTaps` taps, each a hardware 2x2 depth comparison blend (four depth reads, on a
// software rasteriser four CPU loads and compares): 9 taps, 36 depth reads and about 40 ALU
// operations, softening over 4x4 texels; 4 taps, 16 depth reads and about 20 ALU, over 3x3
// texels; 1 tap, 4 depth reads and about 12 ALU, over 2x2. Fragments outside the map, or
// with shadows off, skip the reads.
#pragma once

#include <string>

#include "engine/render/Shading.h"

namespace engine::render {

// Per-instance attribute locations shared by the scene and shadow programs.
constexpr unsigned kAttribPosition = 0;
constexpr unsigned kAttribNormal = 1;
constexpr unsigned kAttribUv = 2;
constexpr unsigned kAttribModel = 3;  // four columns: 3..6
constexpr unsigned kAttribColor = 7;
constexpr unsigned kAttribValues = 8;         // kShadingSlots of them: 8..9
constexpr unsigned kAttribNormalMatrix = 10;  // three columns: 10..12

std::string SceneVertexShader();
// The engine's frame around the kind's snippet (see Shading.h for what the snippet may use).
std::string SceneFragmentShader(const Shading& shading, int shadowTaps = 9);
std::string ShadowVertexShader();
std::string ShadowFragmentShader();
std::string ParticleVertexShader();
std::string ParticleFragmentShader();
std::string OverlayVertexShader();
std::string OverlayFragmentShader();

}  // namespace engine::render
