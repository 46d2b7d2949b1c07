// The value types a ParticleSystem is configured with: ranges, colour gradients, size curves,
// bursts and emitter shapes.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A constant, or a value drawn uniformly between min and max for each particle.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;

    static MinMax Constant(float value) { return {value, value}; }
    static MinMax Between(float a, float b) { return {a, b}; }
    float Pick() const;  // draws from engine::Random only when min != max
};

// A constant colour, a blend drawn between two, or one drawn from a palette.
struct ColorPick {
    std::vector<glm::vec4> colors{glm::vec4(1.0f)};
    bool blend = false;  // with two colours: a random mix of them, else one of the list

    static ColorPick Constant(const glm::vec4& c) { return {{c}, false}; }
    static ColorPick Between(const glm::vec4& a, const glm::vec4& b) { return {{a, b}, true}; }
    static ColorPick Palette(std::vector<glm::vec4> list) { return {std::move(list), false}; }
    glm::vec4 Pick() const;
};

// Colour multiplier over a particle's normalised age, linear between keys (white when empty).
struct Gradient {
    struct Key {
        float time;
        glm::vec4 color;
    };
    std::vector<Key> keys;  // sorted by time
    glm::vec4 Evaluate(float t) const;
};

// Size multiplier over a particle's normalised age, linear between keys (1 when empty).
struct SizeCurve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;  // sorted by time
    float Evaluate(float t) const;
};

struct Burst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
};

enum class EmitterShape { Sphere, Cone, Box };

// Emitters open along the object's local +Y (effects here burst upwards on a portrait screen).
struct ShapeSettings {
    EmitterShape shape = EmitterShape::Cone;
    float radius = 1.0f;      // sphere and cone base
    float angle = 25.0f;      // cone half-angle, degrees
    glm::vec3 boxSize{1.0f};  // box
};

enum class SimulationSpace { Local, World };
// A round glow, a flat bit (confetti), or a four-pointed glint (sparkles).
enum class ParticleLook { SoftSpot, Rectangle, Star };

}  // namespace engine
