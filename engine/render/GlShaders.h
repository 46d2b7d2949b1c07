// GLSL ES 3.00 sources of the renderer's programs (they run unchanged under WebGL 2).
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
std::string SceneFragmentShader(const Shading& shading);
std::string ShadowVertexShader();
std::string ShadowFragmentShader();
std::string ParticleVertexShader();
std::string ParticleFragmentShader();
std::string OverlayVertexShader();
std::string OverlayFragmentShader();

}  // namespace engine::render
