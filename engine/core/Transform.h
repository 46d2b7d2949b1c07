// Transform: position, rotation and scale of a GameObject, and its place in the hierarchy.
//
// Local values are stored; world values are derived through the parent chain and
// cached (a change marks the node and its descendants dirty). Version() grows each
// time the world pose may have changed, so systems such as physics can skip
// transforms that did not move.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Transform final : public Component {
public:
    // Local pose.
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(glm::vec3 p);
    void SetLocalRotation(glm::quat q);
    void SetLocalScale(glm::vec3 s);
    void SetLocalEulerAngles(glm::vec3 degrees);

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(glm::vec3 p);
    void SetRotation(glm::quat q);
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const;  // rotation only
    glm::vec3 InverseTransformDirection(glm::vec3 d) const;
    glm::vec3 TransformVector(glm::vec3 v) const;  // rotation and scale
    void Translate(glm::vec3 delta);               // in world space
    void Rotate(glm::vec3 eulerDegrees);           // in local space

    // Hierarchy. SetParent keeps the world pose unless told otherwise.
    Transform* parent() const;
    Transform* root() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view childName) const;  // direct children only
    bool IsChildOf(const Transform* ancestor) const;    // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    uint32_t Version() const { return version_; }
    // Grows whenever any transform may have moved; lets a system skip a sweep over all of
    // its transforms when nothing moved since the last one.
    static uint64_t ChangeEpoch() { return changeEpoch_; }

private:
    friend class GameObject;
    void MarkDirty();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    mutable bool dirty_ = true;
    uint32_t version_ = 0;
    static inline uint64_t changeEpoch_ = 0;
};

}  // namespace engine
