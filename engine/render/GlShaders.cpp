#include "engine/render/GlShaders.h"

namespace engine::render {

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
layout(location = 8) in vec4 aColor2;
layout(location = 9) in vec4 aParams;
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
out vec4 vColor;
out vec4 vColor2;
out vec4 vParams;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vWorldPos = world.xyz;
    vLocalPos = aPosition;
    vUv = aUv;
    vLightPos = uLightViewProj * world;
    vColor = aColor;
    vColor2 = aColor2;
    vParams = aParams;
    gl_Position = uViewProj * world;
}
)";
}

namespace {

const char* kSceneFragmentCommon = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorldPos;
in vec3 vNormal;
in vec3 vLocalPos;
in vec2 vUv;
in vec4 vLightPos;
in vec4 vColor;
in vec4 vColor2;
in vec4 vParams;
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
    float sum = 0.0;
    // 3x3 taps, each a hardware 2x2 comparison blend.
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            vec2 offset = vec2(float(x), float(y)) * uShadowTexel * uShadowSoftness;
            sum += texture(uShadowMap, vec3(p.xy + offset, p.z - 0.0015));
        }
    }
    return sum / 9.0;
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

const char* kWoodFragment = R"(
// Growth rings around a pith running along the plank's length (X), off to one side below it,
// so the top face shows long wavy stripes; fine fibres streak along the length.
vec3 WoodAlbedo() {
    float scale = vParams.x;
    float seed = vParams.w;
    vec3 p = vLocalPos * scale + vec3(seed * 13.7, seed * 3.1, seed * 1.7);
    vec3 warpP = p * vec3(0.35, 1.6, 1.6);
    vec2 q = p.yz + vec2(0.9 + fract(seed * 0.37) * 1.4, 1.8);
    q += (vec2(Noise(warpP), Noise(warpP + 11.0)) - 0.5) * 0.5;
    float r = length(q) * vParams.y;
    float ring = fract(r);
    // Late wood: a narrow dark band at the end of each ring.
    float late = smoothstep(0.55, 0.9, ring) * (1.0 - smoothstep(0.9, 1.0, ring));
    float fibres = Noise(p * vec3(0.8, 38.0, 38.0));
    float blotch = Noise(p * vec3(0.4, 3.0, 3.0));
    float g = clamp(late * 0.85 + fibres * 0.3 + blotch * 0.15, 0.0, 1.0) * vParams.z;
    return mix(vColor.rgb, vColor2.rgb, g);
}

void main() {
    vec3 n = SurfaceNormal();
    vec3 l = normalize(-uLightDir);
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(l + v);
    float lit = mix(1.0 - uShadowStrength, 1.0, Lit());
    vec3 albedo = WoodAlbedo();
    float diffuse = max(dot(n, l), 0.0) * lit;
    // A satin coat of paint: a broad, faint highlight.
    float specular = pow(max(dot(n, h), 0.0), 40.0) * 0.18 * lit;
    vec3 color = albedo * (Ambient(n) * mix(1.0 - uShadowStrength * 0.5, 1.0, lit) +
                           uLightColor * diffuse) + uLightColor * specular;
    fragColor = vec4(color, 1.0);
}
)";

const char* kMetalFragment = R"(
vec3 Environment(vec3 r, vec3 toViewer) {
    // A studio backdrop: dark floor, bright sky and a soft window streak for the glint. It is
    // set up around the viewer, so a board seen from either side of the scene shines alike.
    vec3 side = normalize(cross(vec3(0.0, 1.0, 0.0), toViewer));
    float up = r.y * 0.6 + dot(r, toViewer) * 0.4;
    vec3 env = mix(vec3(0.18, 0.17, 0.16), vec3(0.95, 0.97, 1.0), smoothstep(-0.3, 0.7, up));
    vec3 window = normalize(-0.25 * side + vec3(0.0, 0.2, 0.0) + toViewer);
    vec3 lamp = normalize(-0.4 * side + vec3(0.0, 0.6, 0.0) + 0.7 * toViewer);
    env += vec3(0.9) * smoothstep(0.9, 0.99, dot(r, window));
    env += vec3(0.6) * smoothstep(0.8, 0.97, dot(r, lamp));
    return env;
}

void main() {
    vec3 n = SurfaceNormal();
    vec3 l = normalize(-uLightDir);
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(l + v);
    float metallic = vParams.x;
    float roughness = clamp(vParams.y, 0.02, 1.0);
    float lit = mix(1.0 - uShadowStrength, 1.0, Lit());
    vec3 albedo = vColor.rgb;
    vec3 f0 = mix(vec3(0.04), albedo, metallic);
    float nv = max(dot(n, v), 0.0);
    vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - nv, 5.0);
    float shininess = mix(300.0, 12.0, roughness);
    float specular = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;
    float diffuse = max(dot(n, l), 0.0) * lit;
    vec3 reflection = Environment(reflect(-v, n), v) * mix(1.0, 0.35, roughness);
    vec3 color = albedo * (1.0 - metallic) * (Ambient(n) + uLightColor * diffuse) +
                 fresnel * (reflection * (0.55 + 0.45 * lit) + uLightColor * specular * lit) +
                 albedo * metallic * Ambient(n) * 0.25;
    fragColor = vec4(color, 1.0);
}
)";

const char* kUnlitFragment = R"(
void main() { fragColor = vColor; }
)";

const char* kTransparentFragment = R"(
void main() {
    vec3 n = SurfaceNormal();
    vec3 l = normalize(-uLightDir);
    float diffuse = max(dot(n, l), 0.0);
    fragColor = vec4(vColor.rgb * (Ambient(n) + uLightColor * diffuse), vColor.a);
}
)";

}  // namespace

std::string SceneFragmentShader(MaterialKind kind) {
    std::string source = "#version 300 es\n";
    source += kSceneFragmentCommon;
    switch (kind) {
        case MaterialKind::Wood:
            source += kWoodFragment;
            break;
        case MaterialKind::Metal:
            source += kMetalFragment;
            break;
        case MaterialKind::Unlit:
            source += kUnlitFragment;
            break;
        case MaterialKind::Transparent:
            source += kTransparentFragment;
            break;
    }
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

std::string ShadowFragmentShader() {
    return R"(#version 300 es
precision mediump float;
void main() {}
)";
}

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

std::string ParticleFragmentShader() {
    return R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
void main() {
    float spot = 1.0 - smoothstep(0.4, 1.0, length(vCorner));
    float alpha = vShape > 0.5 ? 1.0 : spot;
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";
}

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
