/*
 * Defines the wood look as fragment shader text plus the list of parameters it reads, and builds
 * materials from the two. The shader's Shade takes its base colour from WoodAlbedo, then adds
 * light, shadow and a faint highlight. A parameter's name here and its use in the shader text must
 * change together: grainScale is read as mGrainScale.
 */
#include "art/WoodShading.h"

namespace art {
namespace {

// Rings are the fraction of the distance to the pith times the ring frequency. The dark band rises
// from 0.55 to 0.9 and is back at zero by 1, so no hard edge shows where the fraction wraps. The
// clamp comes before grainStrength, so at the default 0.35 a fragment moves at most 35% of the way
// to the grain colour.
const char* kWoodFragment = R"(
vec2 WoodHash2(vec3 p) {
    float h = Hash(p);
    return vec2(h, fract(h * 113.7 + 0.31));
}

// Two value noises from one walk over the lattice: the second channel rehashes the first.
vec2 WoodNoise2(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(WoodHash2(i + vec3(0, 0, 0)), WoodHash2(i + vec3(1, 0, 0)), f.x),
                   mix(WoodHash2(i + vec3(0, 1, 0)), WoodHash2(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(WoodHash2(i + vec3(0, 0, 1)), WoodHash2(i + vec3(1, 0, 1)), f.x),
                   mix(WoodHash2(i + vec3(0, 1, 1)), WoodHash2(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

// Growth rings around a pith running along the plank's length (X), off to one side below it,
// so the top face shows long wavy stripes; fine fibres streak along the length.
vec3 WoodAlbedo() {
    float seed = mSeed;
    vec3 p = vLocalPos * mGrainScale + vec3(seed * 13.7, seed * 3.1, seed * 1.7);
    vec2 q = p.yz + vec2(0.9 + fract(seed * 0.37) * 1.4, 1.8);
    vec2 warp = WoodNoise2(p * vec3(0.35, 1.6, 1.6));
    q += (warp - 0.5) * 0.5;
    float r = length(q) * mRingFrequency;
    float ring = fract(r);
    // Late wood: a narrow dark band at the end of each ring.
    float late = smoothstep(0.55, 0.9, ring) * (1.0 - smoothstep(0.9, 1.0, ring));
    float fibres = Noise(p * vec3(0.8, 38.0, 38.0));
    // Broad blotches reuse the warp's second field: near their own scale, and a noise fewer.
    float blotch = warp.y;
    float g = clamp(late * 0.85 + fibres * 0.3 + blotch * 0.15, 0.0, 1.0) * mGrainStrength;
    return mix(vColor.rgb, mGrainColor.rgb, g);
}

vec4 Shade() {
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
    return vec4(color, 1.0);
}
)";

}  // namespace

// The shading is built on the first call and the same object is returned from then on, so all wood
// materials refer to one shading.
const engine::render::Shading& WoodShading() {
    static const engine::render::Shading wood(
        "Wood", kWoodFragment,
        {{.name = "grainColor", .vector = true, .defaultValue = {0.55f, 0.36f, 0.2f, 1.0f}},
         {.name = "grainScale", .defaultValue = glm::vec4(1.0f)},
         {.name = "ringFrequency", .defaultValue = glm::vec4(6.0f)},
         {.name = "grainStrength", .defaultValue = glm::vec4(0.35f)},
         {.name = "seed", .objectSpread = 7.0f}});
    return wood;
}

// Only the rgb of the grain colour matters, since the shader ignores its alpha and always outputs
// alpha 1.
engine::render::Material WoodMaterial(const glm::vec4& color, const glm::vec4& grainColor) {
    engine::render::Material m(WoodShading(), color);
    m.Set("grainColor", grainColor);
    return m;
}

}  // namespace art
