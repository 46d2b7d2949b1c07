// Render quality: how much of each frame goes into smoothness, chosen from what draws it.
//
// High is 4x multisampling and a 2048x2048 shadow map read with nine filtered taps. Low is no
// multisampling, a 1024x1024 shadow map read with one filtered tap and the 3D pass drawn at half
// of each side, or less on a large output (GlTargets.h), with the interface at full size over
// it: on a software rasteriser every pixel, sample and texture fetch is the CPU's work. Every
// caster still casts at low quality: the screws' slots read by their own shadow. Auto picks low on
// a software rasteriser (the GL renderer string names llvmpipe, softpipe or SwiftShader) and high
// on a GPU; a request for low or high wins.
#pragma once

#include <optional>
#include <string_view>

namespace engine::render {

enum class RenderQuality { Low, High };
enum class QualityRequest { Auto, Low, High };

// Case does not matter: "llvmpipe (LLVM 15.0.6, 256 bits)", "ANGLE (Google, Vulkan 1.3.0
// (SwiftShader Device ...))".
bool IsSoftwareRasteriser(std::string_view glRenderer);
RenderQuality ChooseQuality(QualityRequest request, std::string_view glRenderer);

const char* QualityName(RenderQuality quality);  // "low", "high"
// "auto", "low" or "high"; nothing for another word.
std::optional<QualityRequest> ParseQualityRequest(std::string_view word);

}  // namespace engine::render
