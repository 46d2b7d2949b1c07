// Destruction of objects and components, deferred or immediate, and keeping objects
// across scene loads.
#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// OnDestroy for every behaviour that woke up, parents first.
void CallDestroy(Runtime& rt, GameObject& object) {
    // Indexes rather than iterators, because an OnDestroy may add components or children and make
    // these lists reallocate. A behaviour that never woke gets no OnDestroy.
    for (size_t i = 0; i < object.components().size(); ++i) {
        if (Behaviour* b = object.components()[i]->AsBehaviour(); b && b->awoken()) {
            rt.DestroyCall(*b);
        }
    }
    for (size_t i = 0; i < object.children().size(); ++i)
        CallDestroy(rt, *object.children()[i]);
}

// A transform goes only with its object; asking for it alone is refused with an error.
bool RefusedTransform(const Object* object) {
    if (!dynamic_cast<const Transform*>(object)) return false;
    Log::Error(
        "Destroying the transform component is not permitted. Destroy the game object instead.");
    return true;
}

}  // namespace

void Destroy(Object* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    if (RefusedTransform(object)) return;
    auto* owner = dynamic_cast<GameObject*>(object);
    // Whatever is not a GameObject is taken to be a Component, with no check; its object leads to
    // the runtime that queues the destruction.
    if (!owner) owner = static_cast<Component*>(object)->gameObject();
    owner->runtime().DeferDestroy(*object, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    object->runtime().scenes().KeepAcrossLoads(*object);
}

// Flags the whole subtree before any OnDestroy runs, so that SetActive, Reparent or
// DestroyImmediate called from one of them starts no second round of lifecycle calls on these
// objects.
void GameObject::MarkDestroying() {
    destroying_ = true;
    for (const auto& child : children_)
        child->MarkDestroying();
}

void GameObject::Release(Runtime& rt) {
    for (const auto& c : components_) {
        if (Behaviour* b = c->AsBehaviour()) rt.Forget(*b);
        c->ClearAnchor();
    }
    for (const auto& child : children_)
        child->Release(rt);
    ClearAnchor();
}

void DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (RefusedTransform(object)) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroying_) return;
        Runtime& rt = go->runtime();
        // Deactivation has to come before MarkDestroying: PropagateActivity skips children already
        // marked, so in the other order they would get no OnDisable. Release follows CallDestroy,
        // which keeps handles to the subtree usable during OnDestroy.
        if (go->activeInHierarchy_) go->PropagateActivity(false);
        go->MarkDestroying();
        CallDestroy(rt, *go);
        go->Release(rt);
        rt.HierarchyChanged();
        std::unique_ptr<GameObject> owned = go->Detach();
        return;  // the subtree's memory goes with `owned`
    }
    auto* component = static_cast<Component*>(object);
    GameObject* owner = component->gameObject();
    if (Behaviour* b = component->AsBehaviour()) {
        Runtime& rt = owner->runtime();
        // A lone behaviour goes through the same stages as a subtree: disable, stop routines,
        // OnDestroy, forget. RemoveComponent comes last because it frees the component.
        if (b->isActiveAndEnabled()) rt.Disable(*b);
        if (b->routineCount_ > 0) rt.routines().StopAll(*b);
        if (b->awoken()) rt.DestroyCall(*b);
        rt.Forget(*b);
    }
    component->ClearAnchor();
    owner->RemoveComponent(component);
}

}  // namespace engine
