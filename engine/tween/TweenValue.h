// The values a tween moves and the plain function pointers that read and write them.
//
// A tween stores its start, end and change as a Value and reaches its target through
// an Access: a context pointer and two plain functions, so the per-frame path never
// goes through std::function unless the tween was built from a std::function pair.
// The context pointer is only touched after the target's liveness check.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::tween {

enum class ValueKind : uint8_t {
    None,  // delayed calls: no value
    Float,
    Int,
    Vec2,
    Vec3,
    Vec4,   // colours too (RGBA)
    Quat,   // slerp by the shortest arc
    Euler,  // Euler angles in degrees, turned the full way; written as a quaternion
    Punch,  // an oscillation about the start that ends on it
};

struct Value {
    glm::vec4 v{0.0f};  // float, vectors, colours; quaternions as (x, y, z, w)
    int64_t i = 0;      // whole numbers
};

struct Access {
    void* context = nullptr;
    void (*get)(void* context, Value& out) = nullptr;
    void (*set)(void* context, const Value& in) = nullptr;
};

inline void Store(Value& out, float x) {
    out.v.x = x;
}
inline void Store(Value& out, int x) {
    out.i = x;
}
inline void Store(Value& out, glm::vec2 x) {
    out.v = glm::vec4(x, 0.0f, 0.0f);
}
inline void Store(Value& out, glm::vec3 x) {
    out.v = glm::vec4(x, 0.0f);
}
inline void Store(Value& out, glm::vec4 x) {
    out.v = x;
}
inline void Store(Value& out, glm::quat q) {
    out.v = glm::vec4(q.x, q.y, q.z, q.w);
}

template <class T>
T Load(const Value& in);
template <>
inline float Load<float>(const Value& in) {
    return in.v.x;
}
template <>
inline int Load<int>(const Value& in) {
    return static_cast<int>(in.i);
}
template <>
inline glm::vec2 Load<glm::vec2>(const Value& in) {
    return glm::vec2(in.v);
}
template <>
inline glm::vec3 Load<glm::vec3>(const Value& in) {
    return glm::vec3(in.v);
}
template <>
inline glm::vec4 Load<glm::vec4>(const Value& in) {
    return in.v;
}
template <>
inline glm::quat Load<glm::quat>(const Value& in) {
    return glm::quat(in.v.w, in.v.x, in.v.y, in.v.z);
}

template <class T>
constexpr ValueKind KindOf();
template <>
constexpr ValueKind KindOf<float>() {
    return ValueKind::Float;
}
template <>
constexpr ValueKind KindOf<int>() {
    return ValueKind::Int;
}
template <>
constexpr ValueKind KindOf<glm::vec2>() {
    return ValueKind::Vec2;
}
template <>
constexpr ValueKind KindOf<glm::vec3>() {
    return ValueKind::Vec3;
}
template <>
constexpr ValueKind KindOf<glm::vec4>() {
    return ValueKind::Vec4;
}
template <>
constexpr ValueKind KindOf<glm::quat>() {
    return ValueKind::Quat;
}

}  // namespace engine::tween
