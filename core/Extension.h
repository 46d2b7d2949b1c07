// Extension: stateless helpers for game code: vector component edits, random picks, list
// utilities, nav-mesh sampling, material property edits through property blocks, a delayed
// task and a tween reset.
//
// Randomness comes from engine::Random, so a seeded run repeats. A missing object (a null
// behaviour, transform or renderer) is a warning and the helper does nothing.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/TextOf.h"
#include "core/Vector3Axis.h"
#include "engine/base/Random.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Behaviour;
class MeshRenderer;
class NavMeshData;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace engine::vcam {
class VirtualCamera;
}

class Extension {
public:
    Extension() = delete;

    using Task = std::function<void()>;

    // Calls `task` once after `delay` seconds of game time, in a routine of `behaviour`: if
    // the behaviour's object is deactivated or destroyed first, the task is never called.
    static void Run(engine::Behaviour* behaviour, float delay, Task task);
    // Destroys (at the end of the frame) the children from the last down to index `keep`.
    static void DestroyChildren(engine::Transform* transform, int keep = 0);

    static glm::vec3 OverrideX(glm::vec3 v, float value) { return {value, v.y, v.z}; }
    static glm::vec3 OverrideY(glm::vec3 v, float value) { return {v.x, value, v.z}; }
    static glm::vec3 OverrideZ(glm::vec3 v, float value) { return {v.x, v.y, value}; }
    static glm::vec3 AddX(glm::vec3 v, float value) { return {v.x + value, v.y, v.z}; }
    static glm::vec3 AddY(glm::vec3 v, float value) { return {v.x, v.y + value, v.z}; }
    static glm::vec3 AddZ(glm::vec3 v, float value) { return {v.x, v.y, v.z + value}; }
    static glm::vec3 MuliplyX(glm::vec3 v, float value) { return {v.x * value, v.y, v.z}; }
    static glm::vec3 MuliplyY(glm::vec3 v, float value) { return {v.x, v.y * value, v.z}; }
    static glm::vec3 MuliplyZ(glm::vec3 v, float value) { return {v.x, v.y, v.z * value}; }
    static glm::vec2 OverrideX(glm::vec2 v, float value) { return {value, v.y}; }
    static glm::vec2 OverrideY(glm::vec2 v, float value) { return {v.x, value}; }
    static glm::vec2 AddX(glm::vec2 v, float value) { return {v.x + value, v.y}; }
    static glm::vec2 AddY(glm::vec2 v, float value) { return {v.x, v.y + value}; }
    static glm::vec2 MuliplyX(glm::vec2 v, float value) { return {v.x * value, v.y}; }
    static glm::vec2 MuliplyY(glm::vec2 v, float value) { return {v.x, v.y * value}; }

    // Adds the 2-vector onto the two components `axes` names (XY, XZ or YZ, in that order);
    // any other value is a warning and gives the zero vector.
    static glm::vec3 Add(glm::vec3 vector, glm::vec2 addVector,
                         Vector3Axis axes = Vector3Axis::XYZ);

    // One shader property of one material slot, through the slot's property block, so the
    // shared material and the slot's other overrides stay as they were.
    static void SetColor(engine::MeshRenderer* renderer, std::string_view name, glm::vec4 color,
                         int materialIndex = 0);
    static void SetFloat(engine::MeshRenderer* renderer, std::string_view name, float value,
                         int materialIndex = 0);
    static void SetVector(engine::MeshRenderer* renderer, std::string_view name, glm::vec4 vector,
                          int materialIndex = 0);
    // The same for a colour, on the renderer-wide block.
    static void ChangeColorPb(engine::MeshRenderer* renderer, std::string_view propertyName,
                              glm::vec4 color);
    // A particle system's start colour, as one constant colour.
    static void SetStartColor(engine::ParticleSystem& mainModule, glm::vec4 color);

    // (value − from1) / (to1 − from1) × (to2 − from2) + from2, unclamped.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }

    // A uniformly random integer of [start, end] not in `exclude` (a value listed twice is
    // excluded once, which is the same). With nothing left (end < start, or all excluded)
    // it warns and returns start − 1, which no call can return otherwise: test `< start`.
    // For start = INT_MIN, which has nothing below it, that value is INT_MAX.
    static int RandomIndex(int start, int end, const std::vector<int>& exclude);

    // Forward Fisher–Yates, in place.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i + 1 < count; ++i)
            std::swap(list[i], list[engine::Random::Range(i, count)]);
    }
    // A copy of `list` without the first occurrence of each value of `excludes`, removed in
    // the order of `excludes`.
    template <class T>
    static std::vector<T> CopyExcluding(const std::vector<T>& list,
                                        const std::vector<T>& excludes) {
        std::vector<T> copy = list;
        for (const T& value : excludes)
            RemoveFirst(copy, value);
        return copy;
    }
    // A random element, or T{} (none) from an empty list. With `removeElement` the first
    // occurrence of the picked value leaves the list (the picked entry unless an equal value
    // stands before it).
    template <class T>
    static T RandomElement(std::vector<T>& list, bool removeElement = true) {
        if (list.empty()) return T{};
        T picked = list[engine::Random::Range(0, static_cast<int>(list.size()))];
        if (removeElement) RemoveFirst(list, picked);
        return picked;
    }

    // A random point of the nav-mesh inside `navMeshData`'s bounds shrunk by `padding`: one
    // point is drawn (x, then z) and sampled, within the bounds' x-y half-diagonal, on every
    // nav-mesh of the runtime, up to `tryCount` times. Fails with the error "Random position
    // not found!" and `randomPos` at the last sample's position (zero: a failed sample holds
    // the zero vector).
    static bool GetRandomPoint(const engine::NavMeshData& navMeshData, glm::vec3& randomPos,
                               float padding = 0.0f, int tryCount = 5);
    // The nav-mesh point nearest `position` within `maxDistance`; fails with "No position
    // found on navmesh!" and `closestPoint` as above.
    static bool ClosestPointOnNavmesh(glm::vec3 position, float maxDistance,
                                      glm::vec3& closestPoint, int tryCount = 5);

    // Sets the follow damping of `vcam` per axis (seconds to close 99% of the gap).
    static void SetTransposerDamping(engine::vcam::VirtualCamera* vcam, glm::vec3 damping);

    // A tween with the recipe that makes it. The tween engine never revives a killed tween,
    // so a reset makes a fresh one from the recipe.
    struct RestartableTween {
        engine::tween::Tween tween;
        std::function<engine::tween::Tween()> make;
    };
    // Kills the tween where it stands (no completion; its OnKill runs) and plays it again
    // from the beginning through its recipe, with the delay the old one had (the recipe's
    // when the old one had already ended). Nothing without a recipe; without a behaviour
    // (its owner gone) the tween is only killed, and a warning says so.
    static void ResetTween(engine::Behaviour* behaviour, RestartableTween& tween);

    // "{k1=v1,k2=v2}" in the dictionary's own order, each side as TextOf writes it (an
    // absent value writes nothing); "{}" when empty.
    template <class Dictionary>
    static std::string ToDebugString(const Dictionary& dictionary) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, value] : dictionary) {
            if (!first) out += ",";
            first = false;
            out += Vellmark::Helpers::TextOf(key) + "=" + Vellmark::Helpers::TextOf(value);
        }
        return out + "}";
    }

private:
    static engine::Routine RunTask(float delay, Task task);
    template <class T>
    static void RemoveFirst(std::vector<T>& list, const T& value) {
        auto at = std::find(list.begin(), list.end(), value);
        if (at != list.end()) list.erase(at);
    }
};
