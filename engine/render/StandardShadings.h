// The engine's own shading kinds, as content names them:
//   "Metal"       lit, with a studio reflection; metallic (0 = plastic highlight, 1 = highlight
//                 and reflection take the colour) and roughness
//   "Unlit"       the colour as it is; casts no shadow
//   "Transparent" lit diffuse with the colour's alpha, blended; casts no shadow
#pragma once

#include "engine/render/Shading.h"

namespace engine::render {

const Shading& MetalShading();
const Shading& UnlitShading();
const Shading& TransparentShading();

}  // namespace engine::render
