// GameObject: a named node of a scene that owns its components and its child objects.
//
// Activity: an object is active in the hierarchy when its own flag and every
// ancestor's flag are set. Each change of that effective activity runs the
// lifecycle calls of its behaviours (see Behaviour.h), parents before children.
//
// Objects are created with GameObject::Create into the active scene of a runtime, or under
// a parent, and destroyed with engine::Destroy (end of frame) or
// engine::DestroyImmediate (tools). Destroying an object destroys its children.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/BlockAllocator.h"
#include "engine/core/CachedCast.h"
#include "engine/core/Component.h"
#include "engine/core/OverriddenCalls.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Runtime;

class GameObject final : public Object {
public:
    // Pooled like the objects they hold: a board builds thousands of short lists.
    using ComponentList =
        std::vector<std::unique_ptr<Component>, ObjectBlockAllocator<std::unique_ptr<Component>>>;
    using ChildList =
        std::vector<std::unique_ptr<GameObject>, ObjectBlockAllocator<std::unique_ptr<GameObject>>>;

    // Creates an active object in `runtime`'s active scene.
    static GameObject* Create(Runtime& runtime, std::string name = "New Game Object");
    // Creates an active object under `parent`; with none, in the current runtime's active
    // scene (for the program's composition root and tests: a component passes its runtime).
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    // The same, with room for `components` components besides the transform, so that adding
    // a known set moves nothing.
    static GameObject* Create(std::string name, Transform* parent, size_t components);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    Runtime& runtime() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        if constexpr (std::is_base_of_v<Behaviour, T>)
            static_cast<Behaviour*>(component)->calls_ = OverriddenCalls<T>();
        Attach(std::move(owned));
        return component;
    }

    // Components of this object only, in the order they were added.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = CachedCast<T>(c.get()); t && !c->IsDestroyed()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = CachedCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const ComponentList& components() const { return components_; }

    // Hierarchy (the Transform exposes the same through its own interface).
    GameObject* parent() const { return parent_; }
    const ChildList& children() const { return children_; }

    ~GameObject() override;

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;
    friend class SceneManager;
    friend void DestroyImmediate(Object* object);

    GameObject(std::string name, Scene* scene, size_t components);
    // A new object in `scene`, as a root, or under `parent` (which is in `scene`).
    static GameObject* Make(std::string name, Scene& scene, Transform* parent, size_t components);
    void Attach(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);
    void Reparent(GameObject* newParent, int siblingIndex);
    std::unique_ptr<GameObject> Detach();
    void SetScene(Scene* scene);
    void MarkDestroying();
    void Release(Runtime& rt);  // handles turn to none; the runtime forgets its behaviours
    void PropagateActivity(bool active);
    bool ParentActive() const { return !parent_ || parent_->activeInHierarchy_; }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        for (const auto& child : children_)
            child->CollectInChildren(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    ComponentList components_;
    ChildList children_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

// Marks the object (a component, or an object with its children) for destruction at
// the end of the frame, or after `delay` seconds of game time.
void Destroy(Object* object, float delay = 0.0f);
// Destroys at once: disable and destroy calls, then the memory. For tools and tests.
void DestroyImmediate(Object* object);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
