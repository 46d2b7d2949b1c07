/*
 * Edits engine objects handed in by the caller and keeps no state between calls. The material
 * setters differ only in the lambda and slot they give EditBlock, both nav-mesh searches go
 * through Sample and add their own error, and RandomIndex draws through RandomBelow. Run wraps its
 * task in the RunTask coroutine and leaves the waiting to the behaviour it is given.
 */
#include "core/Extension.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/PropertyBlock.h"
#include "engine/vcam/VirtualCamera.h"

namespace {

// Edits one property of a slot's block (or the renderer-wide one for slot < 0), keeping the
// block's other properties.
template <class Edit>
void EditBlock(engine::MeshRenderer* renderer, const char* helper, int slot, Edit edit) {
    if (!renderer) {
        engine::Log::Warning(std::string("Extension: ") + helper + " has no renderer");
        return;
    }
    engine::render::PropertyBlock block;
    if (slot < 0)
        renderer->GetPropertyBlock(block);
    else
        renderer->GetPropertyBlock(block, slot);
    edit(block);
    if (slot < 0)
        renderer->SetPropertyBlock(block);
    else
        renderer->SetPropertyBlock(block, slot);
}

// Uniform in [0, count) for counts past what one int draw covers.
int64_t RandomBelow(int64_t count) {
    // The upper bound of an int draw is exclusive, so a count of INT_MAX still fits in one.
    if (count <= std::numeric_limits<int>::max())
        return engine::Random::Range(0, static_cast<int>(count));
    // Three 16-bit draws make a 48-bit number, well above the largest count RandomIndex passes,
    // 2^32 for the whole int range. The remainder's bias is negligible, and zero for 2^32 itself,
    // which divides 2^48.
    uint64_t bits = 0;
    for (int i = 0; i < 3; ++i)
        bits = bits << 16 | static_cast<uint64_t>(engine::Random::Range(0, 1 << 16));
    return static_cast<int64_t>(bits % static_cast<uint64_t>(count));
}

// Repeats one query with the same point and radius; more tries don't widen the search. `found` is
// overwritten on failure too, so callers have to go by the result. A `tryCount` of 0 or less fails
// without sampling.
bool Sample(glm::vec3 at, float radius, int tryCount, glm::vec3& found) {
    engine::NavMeshHit hit;
    for (int i = 0; i < tryCount; ++i) {
        if (engine::NavMesh::SamplePosition(at, hit, radius, engine::NavMesh::AllAreas)) {
            found = hit.position;
            return true;
        }
    }
    found = hit.position;  // the zero vector when no sample was taken, or none found
    return false;
}

}  // namespace

// Both parameters are taken by value so the coroutine frame owns them: a reference to Run's `task`
// would dangle once Run returned during the wait.
engine::Routine Extension::RunTask(float delay, Task task) {
    co_await engine::WaitForSeconds{delay};
    // Calling an empty std::function throws, so an empty task just ends the routine.
    if (task) task();
}

void Extension::Run(engine::Behaviour* behaviour, float delay, Task task) {
    if (!behaviour) {
        engine::Log::Warning("Extension: Run has no behaviour to run the task on");
        return;
    }
    behaviour->StartCoroutine(RunTask(delay, std::move(task)));
}

void Extension::DestroyChildren(engine::Transform* transform, int keep) {
    if (!transform) {
        engine::Log::Warning("Extension: DestroyChildren has no transform");
        return;
    }
    // With 5 children and `keep` 2, indices 4, 3 and 2 go, while 0 and 1 stay. A negative `keep`
    // counts as 0, which stops the index from going below the first child.
    for (int i = transform->childCount() - 1; i >= std::max(keep, 0); --i)
        engine::Destroy(transform->GetChild(i)->gameObject());
}

glm::vec3 Extension::Add(glm::vec3 vector, glm::vec2 addVector, Vector3Axis axes) {
    switch (axes) {
        case Vector3Axis::XY:
            return {vector.x + addVector.x, vector.y + addVector.y, vector.z};
        // The 2-vector's y lands on z here: (1, 2, 3) plus (10, 20) gives (11, 2, 23).
        case Vector3Axis::XZ:
            return {vector.x + addVector.x, vector.y, vector.z + addVector.y};
        case Vector3Axis::YZ:
            return {vector.x, vector.y + addVector.x, vector.z + addVector.y};
        default:
            engine::Log::Warning(std::string(Vector3AxisName(axes)) +
                                 " is not with Add(Vector2, Vector3Axis)");
            return glm::vec3(0.0f);
    }
}

void Extension::SetColor(engine::MeshRenderer* renderer, std::string_view name, glm::vec4 color,
                         int materialIndex) {
    // EditBlock reads a negative slot as the renderer-wide block, so a negative index is raised to
    // slot 0 to keep this a per-slot edit.
    EditBlock(renderer, "SetColor", std::max(materialIndex, 0),
              [&](engine::render::PropertyBlock& block) { block.SetColor(name, color); });
}

void Extension::SetFloat(engine::MeshRenderer* renderer, std::string_view name, float value,
                         int materialIndex) {
    EditBlock(renderer, "SetFloat", std::max(materialIndex, 0),
              [&](engine::render::PropertyBlock& block) { block.SetFloat(name, value); });
}

void Extension::SetVector(engine::MeshRenderer* renderer, std::string_view name, glm::vec4 vector,
                          int materialIndex) {
    EditBlock(renderer, "SetVector", std::max(materialIndex, 0),
              [&](engine::render::PropertyBlock& block) { block.SetVector(name, vector); });
}

void Extension::ChangeColorPb(engine::MeshRenderer* renderer, std::string_view propertyName,
                              glm::vec4 color) {
    // The -1 picks the renderer-wide block instead of a slot's.
    EditBlock(renderer, "ChangeColorPb", -1,
              [&](engine::render::PropertyBlock& block) { block.SetColor(propertyName, color); });
}

void Extension::SetStartColor(engine::ParticleSystem& mainModule, glm::vec4 color) {
    mainModule.startColor = engine::ColorPick::Constant(color);
}

int Extension::RandomIndex(int start, int end, const std::vector<int>& exclude) {
    std::vector<int> excluded;
    for (int value : exclude)
        if (value >= start && value <= end) excluded.push_back(value);
    // Sorting serves two steps: std::unique only drops neighbouring repeats, and the walk at the
    // end needs ascending order. Without repeats or values outside the range, the size is exactly
    // how many candidates are lost.
    std::sort(excluded.begin(), excluded.end());
    excluded.erase(std::unique(excluded.begin(), excluded.end()), excluded.end());

    // Counted in 64 bits, as the range from INT_MIN to INT_MAX holds 2^32 values, more than an int
    // can.
    const int64_t count = end >= start ? int64_t{end} - start + 1 : 0;
    const int64_t left = count - static_cast<int64_t>(excluded.size());
    if (left <= 0) {
        engine::Log::Warning("Extension: RandomIndex has no value of [" + std::to_string(start) +
                             ", " + std::to_string(end) + "] left to pick");
        return start == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                        : start - 1;
    }
    // The k-th value still in the list, counting up past the excluded ones below it.
    int64_t value = start + RandomBelow(left);
    // For 1 to 5 without 2 and 4, three values are left and the draw gives 1, 2 or 3. A 1 stays; a
    // 2 passes 2 and becomes 3; a 3 passes 2, becomes 4, passes 4 and ends as 5.
    for (int skipped : excluded)
        if (skipped <= value) ++value;
    return static_cast<int>(value);
}

bool Extension::GetRandomPoint(const engine::NavMeshData& navMeshData, glm::vec3& randomPos,
                               float padding, int tryCount) {
    const engine::NavMeshBounds bounds = navMeshData.sourceBounds();
    const glm::vec3 c = bounds.center, e = bounds.extents;
    // A centre of 10, extent of 4 and padding of 1 draw x from 7 to 13. x and z are drawn in
    // separate statements because C++ leaves the order of function arguments open, and a seeded
    // run needs a fixed one.
    const float x = engine::Random::Range(c.x - e.x + padding, c.x + e.x - padding);
    const float z = engine::Random::Range(c.z - e.z + padding, c.z + e.z - padding);
    const float radius = std::sqrt(e.x * e.x + e.y * e.y);
    if (Sample({x, c.y, z}, radius, tryCount, randomPos)) return true;
    engine::Log::Error("Random position not found!");
    return false;
}

bool Extension::ClosestPointOnNavmesh(glm::vec3 position, float maxDistance,
                                      glm::vec3& closestPoint, int tryCount) {
    if (Sample(position, maxDistance, tryCount, closestPoint)) return true;
    engine::Log::Error("No position found on navmesh!");
    return false;
}

void Extension::SetTransposerDamping(engine::vcam::VirtualCamera* vcam, glm::vec3 damping) {
    if (!vcam) {
        engine::Log::Warning("Extension: SetTransposerDamping has no virtual camera");
        return;
    }
    vcam->followDamping = damping;
}

void Extension::ResetTween(engine::Behaviour* behaviour, RestartableTween& tween) {
    if (!tween.make) return;
    // Liveness and delay are read before the kill, since afterwards the old tween no longer counts
    // as active. The kill also comes before the recipe, so the old OnKill has run by the time the
    // new tween is made.
    const bool alive = tween.tween.IsActive();
    const float delay = alive ? tween.tween.Delay() : 0.0f;
    tween.tween.Kill(false);
    if (!behaviour) {
        engine::Log::Warning("Extension: ResetTween has no behaviour; the tween is only killed");
        // Empties the handle so that it no longer refers to the killed tween; the recipe stays for
        // a later reset.
        tween.tween = {};
        return;
    }
    tween.tween = tween.make();
    if (alive) tween.tween.SetDelay(delay);
}
