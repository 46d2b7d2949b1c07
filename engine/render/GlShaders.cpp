/*
 * Builds the GLSL ES 3.00 source text for the scene, shadow, particle and overlay programs. The
 * scene and shadow vertex shaders read position and model matrix from the same attribute
 * locations, so one instance layout can feed both. The scene's fragment source is put together per
 * shading kind from a shared block and the kind's own snippet, while the others are fixed strings.
 * Within a program, the outputs of the vertex shader must match the fragment shader's inputs in
 * name, type and flatness, or linking fails.
 */
#include "engine/render/GlShaders.h"

namespace engine::render {

// The location numbers are literals and must stay equal to the kAttrib constants in GlShaders.h.
// The normal matrix arrives ready-made per instance instead of being derived from the model matrix
// for each vertex. vLocalPos is the untransformed position, so a pattern based on it sticks to the
// mesh as it moves. vLightPos is left undivided, since Lit() does the perspective divide.
std::string SceneVertexShader() {
    return R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aValues0;
layout(location = 9) in vec4 aValues1;
layout(location = 10) in vec3 aNormal0;
layout(location = 11) in vec3 aNormal1;
layout(location = 12) in vec3 aNormal2;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec3 vLocalPos;
out vec2 vUv;
out vec4 vLightPos;
// Per instance: flat, so nothing is interpolated across the triangle.
flat out vec4 vColor;
flat out vec4 vValues0;
flat out vec4 vValues1;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vWorldPos = world.xyz;
    vLocalPos = aPosition;
    vUv = aUv;
    vLightPos = uLightViewProj * world;
    vColor = aColor;
    vValues0 = aValues0;
    vValues1 = aValues1;
    gl_Position = uViewProj * world;
}
)";
}

namespace {

// Has no #version of its own, because SceneFragmentShader puts it in front. Lit() returns 1 for
// fully lit and 0 for fully shadowed, without applying uShadowStrength. It maps clip space to
// texture space, so a clip x of 0.5 becomes 0.75, and treats points outside the map as lit. The
// 0.0015 taken off the depth keeps a surface from shadowing itself through rounding. Noise()
// blends the hashes of the eight surrounding lattice corners; easing the fraction (0.25 becomes
// 0.156) hides creases at cell borders.
const char* kSceneFragmentCommon = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorldPos;
in vec3 vNormal;
in vec3 vLocalPos;
in vec2 vUv;
in vec4 vLightPos;
flat in vec4 vColor;
flat in vec4 vValues0;
flat in vec4 vValues1;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uShadowStrength;
uniform float uShadowSoftness;
uniform float uShadowsOn;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
out vec4 fragColor;

float Lit() {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (uShadowsOn < 0.5 || p.z > 1.0 || any(lessThan(p.xy, vec2(0.0))) ||
        any(greaterThan(p.xy, vec2(1.0)))) {
        return 1.0;
    }
    vec3 at = vec3(p.xy, p.z - 0.0015);
    vec2 step = uShadowTexel * uShadowSoftness;
#if SHADOW_TAPS >= 9
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            sum += texture(uShadowMap, at + vec3(vec2(float(x), float(y)) * step, 0.0));
        }
    }
    return sum / 9.0;
#elif SHADOW_TAPS >= 4
    vec3 d = vec3(step * 0.5, 0.0);
    vec3 e = vec3(d.x, -d.y, 0.0);
    return 0.25 * (texture(uShadowMap, at + d) + texture(uShadowMap, at - d) +
                   texture(uShadowMap, at + e) + texture(uShadowMap, at - e));
#else
    return texture(uShadowMap, at);
#endif
}

vec3 SurfaceNormal() {
    vec3 n = normalize(vNormal);
    return gl_FrontFacing ? n : -n;
}

vec3 Ambient(vec3 n) {
    // Brighter from the camera's side and from above, so faces turned away still read.
    return uAmbient * (0.75 + 0.25 * n.z + 0.1 * n.y);
}

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i + vec3(0, 0, 0)), Hash(i + vec3(1, 0, 0)), f.x),
                   mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                   mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}
)";

}  // namespace

// The order matters: #version has to come first, and SHADOW_TAPS has to be defined before the
// shared block tests it. The snippet follows the accessors and must define Shade(), returning a
// vec4. Tap counts between the supported ones fall to the next lower filter, so 5 gives the 4-tap
// one and 0 the single tap.
std::string SceneFragmentShader(const Shading& shading, int shadowTaps) {
    std::string source = "#version 300 es\n";
    source += "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n";
    source += kSceneFragmentCommon;
    source += shading.GlslAccessors();
    source += shading.fragment();
    // The leading line break keeps main() from being swallowed when the snippet ends in a line
    // comment without one.
    source += "\nvoid main() { fragColor = Shade(); }\n";
    return source;
}

std::string ShadowVertexShader() {
    return R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";
}

// The body is empty because depth is written without it, but a GLES program still needs a fragment
// stage to link.
std::string ShadowFragmentShader() {
    return R"(#version 300 es
precision mediump float;
void main() {}
)";
}

// The corner is scaled before it is rotated, since the other order would skew particles of unequal
// width and height. Corners at ±0.5 give a vCorner of ±1 at the quad's edges, which is the range
// the fragment shader's fades are built for.
std::string ParticleVertexShader() {
    return R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCenter;
layout(location = 2) in vec3 aSizeRotation;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aShape;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
out float vShape;
void main() {
    float c = cos(aSizeRotation.z), s = sin(aSizeRotation.z);
    vec2 local = aCorner * aSizeRotation.xy;
    local = vec2(c * local.x - s * local.y, s * local.x + c * local.y);
    vec4 centre = uView * vec4(aCenter, 1.0);
    // Offsetting in view space keeps the quad facing the camera.
    gl_Position = uProjection * (centre + vec4(local, 0.0, 0.0));
    vCorner = aCorner * 2.0;
    vColor = aColor;
    vShape = aShape;
}
)";
}

// The shape is compared halfway between whole numbers, so interpolation error cannot flip it: 0 is
// a soft spot, 1 a full quad, 2 a star. The spot's alpha is 0.5 at r = 0.7. In the quad's corners
// r exceeds 1 and the rays turn negative, but the max() with the core brings them back to 0.
std::string ParticleFragmentShader() {
    return R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float spot = 1.0 - smoothstep(0.4, 1.0, r);
    // Two thin crossed rays fading outwards, over a small bright core.
    float rays = (1.0 - smoothstep(0.0, 0.06, abs(vCorner.x * vCorner.y))) * (1.0 - r);
    float star = max(rays, 1.0 - smoothstep(0.1, 0.3, r));
    float alpha = vShape > 1.5 ? star : (vShape > 0.5 ? 1.0 : spot);
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";
}

// Positions are in pixels with the origin at the top left and y pointing down, hence the flipped
// y. On a 540 by 960 screen, (270, 240) lands at (0, 0.5) in clip space.
std::string OverlayVertexShader() {
    return R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";
}

// A white texel leaves the vertex colour unchanged, so solid fills and textured quads can share
// this program.
std::string OverlayFragmentShader() {
    return R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";
}

}  // namespace engine::render
