/*
 * Keeps each object's local position, rotation and scale as the source of truth and derives world
 * values from the parent chain. Local setters end in MarkDirty, and LocalToWorldMatrix rebuilds
 * the cached matrix on the next read. World setters convert their argument into the parent's space
 * and then use the local ones. The hierarchy itself belongs to GameObject, which the parenting and
 * sibling methods consult or ask to change.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}

// Both counters grow on every call to this node, but descendants are skipped when it is already
// dirty, so their version_ does not count each ancestor change.
void Transform::MarkDirty() {
    ++version_;
    ++changeEpoch_;
    if (dirty_) return;  // descendants of a dirty node are dirty already
    dirty_ = true;
    for (const auto& child : gameObject()->children())
        child->transform()->MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(glm::quat q) {
    // Normalized so that repeated Rotate calls do not let rounding errors change the quaternion's
    // length.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: with position (1,0,0), scale 2 and
        // no rotation, the point (1,0,0) maps to (3,0,0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
        const Transform* p = parent();
        // The parent is brought up to date before this node is marked clean, which keeps the rule
        // MarkDirty relies on: no clean node below a dirty one.
        localToWorld_ = p ? p->LocalToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

// Multiplies the local rotations up the chain instead of extracting them from the matrix, where
// scale is mixed in.
glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* p = parent(); p; p = p->parent())
        q = p->localRotation_ * q;
    return q;
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}

// A per-axis product that ignores rotation, hence lossy: under a parent scaled (2,1,1), a child
// turned 90 degrees about z still reports (2,1,1), though its y axis is the one stretched.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent())
        s *= p->localScale_;
    return s;
}

void Transform::SetPosition(glm::vec3 p) {
    const Transform* parentT = parent();
    // With an unrotated parent at (10,0,0) and scale 2, the world position (14,0,0) becomes local
    // (2,0,0).
    SetLocalPosition(parentT ? glm::vec3(parentT->WorldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(glm::quat q) {
    const Transform* parentT = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parentT ? glm::inverse(parentT->rotation()) * q : q);
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::right() const {
    return rotation() * kVecRight;
}
glm::vec3 Transform::up() const {
    return rotation() * kVecUp;
}
glm::vec3 Transform::forward() const {
    return rotation() * kVecForward;
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Rotation only, so length is kept. For an unrotated object at (5,0,0) with scale 2, (1,0,0) gives
// (1,0,0) here, (2,0,0) from TransformVector and (7,0,0) from TransformPoint.
glm::vec3 Transform::TransformDirection(glm::vec3 d) const {
    return rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const {
    return glm::inverse(rotation()) * d;
}
glm::vec3 Transform::TransformVector(glm::vec3 v) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(v, 0.0f));
}
void Transform::Translate(glm::vec3 delta) {
    SetPosition(position() + delta);
}
void Transform::Rotate(glm::vec3 eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; Translate, by contrast, moves
    // along world axes.
    SetLocalRotation(localRotation_ * EulerToQuat(eulerDegrees));
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent())
        t = t->parent();
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    for (const Transform* p = newParent; p; p = p->parent()) {
        if (p == this) return;  // would make a cycle
    }
    // Read before Reparent, since all three depend on the old parent chain.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    gameObject()->Reparent(newParent ? newParent->gameObject() : nullptr, -1);
    if (worldPositionStays) {
        Transform* p = parent();
        glm::vec3 ps = p ? p->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3; an axis the parent flattens to 0
        // gets 0 instead of a division by zero.
        localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.0f,
                                ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                                ps.z != 0 ? worldScale.z / ps.z : 0.0f);
        MarkDirty();
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        // The local values stay, but the cached matrix was built from the old parent.
        MarkDirty();
    }
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[index]->transform();
}

// Looks at direct children only and returns the first match in sibling order.
Transform* Transform::Find(std::string_view childName) const {
    for (const auto& child : gameObject()->children())
        if (child->name() == childName) return child->transform();
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself; a null ancestor gives
    // false.
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    if (GameObject* p = go->parent()) {
        const auto& siblings = p->children();
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == go) return static_cast<int>(i);
        return -1;
    }
    // Roots have no parent list, so their order comes from the scene.
    return go->scene() ? go->scene()->RootIndex(go) : -1;
}

void Transform::SetSiblingIndex(int index) {
    gameObject()->Reparent(gameObject()->parent(), index);
}

void Transform::SetAsLastSibling() {
    // An index beyond any real count, relying on clamping to the end as Scene::AddRoot does for
    // roots.
    SetSiblingIndex(1 << 30);
}

}  // namespace engine
