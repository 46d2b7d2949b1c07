/*
 * Builds, links, switches and unlinks the nodes of a scene tree. Make hands a new node to its
 * parent's child list or to the scene's roots, and Detach takes that ownership back, so a node has
 * one owner at a time even while Reparent moves it. SetActive and Reparent work out the effective
 * activity, and PropagateActivity turns a change of it into Awake, Enable and Disable calls down
 * the tree. Those calls run game code that may alter the same tree, so flags and list sizes are
 * read again after them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene, size_t components)
    : name_(std::move(name)), scene_(scene) {
    // One slot more than asked for, for the transform: a request for 3 components reserves 4.
    components_.reserve(1 + components);
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(Runtime& runtime, std::string name) {
    return Make(std::move(name), runtime.scenes().GetActiveScene(), nullptr, 0);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Create(std::move(name), parent, 0);
}

GameObject* GameObject::Create(std::string name, Transform* parent, size_t components) {
    // An object made under no parent goes to the active scene of the runtime being run.
    Scene& scene =
        parent ? *parent->gameObject()->scene() : Runtime::Current().scenes().GetActiveScene();
    return Make(std::move(name), scene, parent, components);
}

GameObject* GameObject::Make(std::string name, Scene& scene, Transform* parent, size_t components) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), &scene, components));
    GameObject* object = owned.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        object->parent_ = p;
        p->children_.push_back(std::move(owned));
    } else {
        scene.AddRoot(std::move(owned));
    }
    // The object's own flag starts true, so the parent alone decides. The flag is set directly
    // because a new object holds only its transform and has no behaviour to call.
    object->activeInHierarchy_ = object->ParentActive();
    return object;
}

Runtime& GameObject::runtime() const {
    return scene_->runtime();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error(
            "A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    layer_ = layer;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component* c = component.get();
    components_.push_back(std::move(component));
    Runtime& rt = runtime();
    rt.HierarchyChanged();
    Behaviour* b = c->AsBehaviour();
    // On an inactive object the behaviour just waits in the list; PropagateActivity wakes it at
    // the first activation.
    if (!b || !activeInHierarchy_ || destroying_) return;
    rt.Awake(*b);
    // Everything is checked again because Awake may have disabled or destroyed the behaviour, or
    // deactivated its object.
    if (b->enabled() && !b->IsDestroyed() && activeInHierarchy_) rt.Enable(*b);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent this is false for either argument, so only the object's own flag
    // changes and no lifecycle call runs.
    bool now = active && ParentActive();
    if (now != activeInHierarchy_ && !destroying_) PropagateActivity(now);
}

void GameObject::PropagateActivity(bool active) {
    activeInHierarchy_ = active;
    Runtime& rt = runtime();
    // A new board's objects have left the cache by the time it is activated; asking for all
    // of this object's parts at once lets their fetches overlap.
    for (const auto& component : components_)
        __builtin_prefetch(component.get());
    for (const auto& child : children_)
        __builtin_prefetch(child.get());
    // Indexes, not iterators: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Behaviour* b = components_[i]->AsBehaviour();
        if (!b || b->IsDestroyed()) continue;
        if (active) {
            // If an Awake here calls SetActive(false), a nested call has already disabled what was
            // enabled, and the remaining components must not be woken.
            if (!activeInHierarchy_) break;  // a callback turned us off again
            if (!b->awoken()) rt.Awake(*b);
            if (b->enabled() && !b->isActiveAndEnabled() && activeInHierarchy_) rt.Enable(*b);
        } else {
            if (b->isActiveAndEnabled()) rt.Disable(*b);
            if (b->routineCount_ > 0) rt.routines().StopAll(*b);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i].get();
        if (!child->activeSelf_ || child->destroying_) continue;
        // Compares with the current flag, not the `active` argument, which a callback may have
        // overturned; children that already agree are left alone.
        if (child->activeInHierarchy_ != activeInHierarchy_) {
            child->PropagateActivity(activeInHierarchy_);
        }
    }
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    // Held in a local so that the component is destroyed only after it has left the list and the
    // runtime has been told.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    runtime().HierarchyChanged();
}

std::unique_ptr<GameObject> GameObject::Detach() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& c) { return c.get() == this; });
        std::unique_ptr<GameObject> owned = std::move(*it);
        siblings.erase(it);
        // The scene pointer stays as it was; Reparent relies on it to find the scene when there is
        // no new parent.
        parent_ = nullptr;
        return owned;
    }
    return scene_->RemoveRoot(this);
}

void GameObject::SetScene(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_)
        child->SetScene(scene);
}

void GameObject::Reparent(GameObject* newParent, int siblingIndex) {
    std::unique_ptr<GameObject> owned = Detach();
    if (newParent) {
        auto& siblings = newParent->children_;
        // A negative index appends and a too large one is clamped: 9 among 3 siblings becomes 3.
        size_t at = siblingIndex < 0 ? siblings.size()
                                     : std::min(static_cast<size_t>(siblingIndex), siblings.size());
        siblings.insert(siblings.begin() + at, std::move(owned));
        parent_ = newParent;
        if (newParent->scene_ != scene_) SetScene(newParent->scene_);
    } else {
        scene_->AddRoot(std::move(owned), siblingIndex);
    }
    runtime().HierarchyChanged();
    transform_->MarkDirty();
    // Worked out only once the new parent is in place: an active object moved under an inactive
    // one gets false here, and its behaviours are disabled.
    bool now = activeSelf_ && ParentActive();
    if (now != activeInHierarchy_ && !destroying_) PropagateActivity(now);
}

}  // namespace engine
