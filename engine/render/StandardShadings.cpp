/*
 * Defines three built-in shading kinds as GLSL snippets plus the objects that own them. Each
 * accessor builds its kind on first call and then returns the same object, which keeps the address
 * stable for renderers that key programs by it.
 */
#include "engine/render/StandardShadings.h"

namespace engine::render {
namespace {

// Roughness sets the highlight's exponent, from 300 when smooth to 12 when rough, and the
// (shininess + 8) / 25 factor makes tight highlights brighter: about 12.3 at 300 against 0.8 at
// 12. Fresnel starts from 0.04 for non-metals and the albedo for metals, and climbs towards 1 at
// grazing angles. Metal loses the diffuse term but keeps a quarter of the ambient.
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

vec4 Shade() {
    vec3 n = SurfaceNormal();
    vec3 l = normalize(-uLightDir);
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(l + v);
    float metallic = mMetallic;
    float roughness = clamp(mRoughness, 0.02, 1.0);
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
    return vec4(color, 1.0);
}
)";

const char* kUnlitFragment = R"(
vec4 Shade() { return vColor; }
)";

// Shadow lookup isn't used, so these surfaces are lit the same inside a shadow.
const char* kTransparentFragment = R"(
vec4 Shade() {
    vec3 n = SurfaceNormal();
    vec3 l = normalize(-uLightDir);
    float diffuse = max(dot(n, l), 0.0);
    return vec4(vColor.rgb * (Ambient(n) + uLightColor * diffuse), vColor.a);
}
)";

}  // namespace

// The names must match mMetallic and mRoughness in the snippet. Both are floats, so only x of each
// default counts, and they share slot 0 as x and y.
const Shading& MetalShading() {
    static const Shading metal("Metal", kMetalFragment,
                               {{.name = "metallic", .defaultValue = glm::vec4(1.0f)},
                                {.name = "roughness", .defaultValue = glm::vec4(0.3f)}});
    return metal;
}

const Shading& UnlitShading() {
    static const Shading unlit("Unlit", kUnlitFragment, {}, {.castsShadow = false});
    return unlit;
}

// The transparent option makes SceneQueue give each draw its own batch and leave it out of the
// opaque bounds.
const Shading& TransparentShading() {
    static const Shading transparent("Transparent", kTransparentFragment, {},
                                     {.transparent = true, .castsShadow = false});
    return transparent;
}

}  // namespace engine::render
