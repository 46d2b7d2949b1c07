// Making objects from templates, and copying live objects: one operation.
//
// A copy is built inactive, every field is set (references inside the copied tree lead into
// the copy, references out of it stay as they are), and only then is the root activated if
// it should be; so each behaviour's Awake sees its fields filled, and injected ones too.
// The root keeps the template's own local position, rotation and scale under `parent`.
// A copy that cannot be built logs its errors and returns null, leaving nothing behind; so
// does one past kMaxTemplateObjects objects or kMaxObjectDepth levels (Limits.h).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/Error.h"
#include "engine/content/Template.h"
#include "engine/content/TreeReadContext.h"
#include "engine/core/GameObject.h"

namespace engine::content {

// `namedBy` says which file (and place) names the template, for the error when it is not one
// that can be built.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr,
                        std::string_view namedBy = {});
// Placed at a world position and rotation (under `parent` if given).
GameObject* Instantiate(const Template& source, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);

// Copies a component's object and returns the matching component of the copy.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(T& original, Transform* parent = nullptr) {
    GameObject* source = original.gameObject();
    std::vector<T*> all = source->template GetComponents<T>();
    size_t index = 0;
    while (index < all.size() && all[index] != &original)
        ++index;
    GameObject* copy = Instantiate(*source, parent);
    if (!copy) return nullptr;
    std::vector<T*> copied = copy->template GetComponents<T>();
    return index < copied.size() ? copied[index] : nullptr;
}

// Builds every root of `source` (inactive) under `parent`, or at the active scene's root.
// On failure returns nothing and appends to `errors`; nothing of it stays.
std::vector<GameObject*> BuildInactive(const Template& source, Transform* parent,
                                       std::vector<Error>& errors);
// One node of a template as an object under `parent` (inactive if it is a root or says so),
// with its components added (fields not yet set) and listed in `slots` as the next node,
// Transform first.
GameObject* MakeNodeObject(const TemplateNode& node, Transform* parent,
                           TreeReadContext::SlotTable& slots);
// Activates built roots that should be active, in order.
void ActivateRoots(const Template& source, const std::vector<GameObject*>& roots);

}  // namespace engine::content
