// Component: something attached to a GameObject (a Transform, a Behaviour, a collider...).
//
// A component never outlives its object; it reaches the object through gameObject().
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
