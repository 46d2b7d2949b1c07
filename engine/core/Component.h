// Component: something attached to a GameObject (a Transform, a Behaviour, a collider...).
//
// A component never outlives its object; it reaches the object through gameObject().
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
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

    // This component as a Behaviour, or null: the runtime asks for every component it walks,
    // and a virtual call costs far less than a dynamic_cast.
    virtual Behaviour* AsBehaviour() { return nullptr; }

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
