/*
 * Builds live objects from a template in two passes: MakeNodeObject creates each node with its
 * components, then ReadAll fills the fields, so a field may refer to an object later in the list.
 * The TreeReadContext carries the made objects and the component slots from the first pass to the
 * second. Roots stay inactive until ActivateRoots, which has to come after the fields are set.
 * Copying a live object takes the same path through a temporary Snapshot.
 */
#include "engine/content/Instantiate.h"

#include "engine/base/Log.h"
#include "engine/content/Limits.h"
#include "engine/content/Snapshot.h"
#include "engine/content/TreeReadContext.h"
#include "engine/core/Behaviour.h"

namespace engine::content {
GameObject* MakeNodeObject(const TemplateNode& node, Transform* parent,
                           TreeReadContext::SlotTable& slots) {
    GameObject* object = GameObject::Create(node.name, parent, node.components.size());
    if (node.parent < 0)
        object->SetActive(false);  // a root waits until every field is set
    else if (!node.active)
        object->SetActive(false);
    object->SetTag(node.tag);
    object->SetLayer(node.layer);
    Transform* t = object->transform();
    t->SetLocalPosition(node.position);
    t->SetLocalRotation(node.rotation);
    t->SetLocalScale(node.scale);
    static const ClassType* transformType = nullptr;
    if (!transformType) transformType = TypeRegistry::Instance().Find("Transform");
    // Component k of the node lands in slot k + 1, after the Transform. Field reading relies on
    // that order, so an extra or skipped slot would pair values with the wrong component.
    slots.BeginNode();
    slots.Add({transformType, object->transform()});
    for (const TemplateComponent& c : node.components) {
        Component* component = c.type->add(*object);
        // Only a Behaviour can be switched off; on other components a false flag has no effect
        // here.
        if (!c.enabled)
            if (Behaviour* b = component->AsBehaviour()) b->SetEnabled(false);
        slots.Add({c.type, component});
    }
    return object;
}

std::vector<GameObject*> BuildInactive(const Template& source, Transform* parent,
                                       std::vector<Error>& errors) {
    // Checked before anything is made, so a refusal has nothing to destroy.
    if (source.nodes.size() > kMaxTemplateObjects || source.Depth() > kMaxObjectDepth) {
        errors.push_back({source.path(), "",
                          "a copy holds at most " + std::to_string(kMaxTemplateObjects) +
                              " objects nested at most " + std::to_string(kMaxObjectDepth) +
                              " deep"});
        return {};
    }
    TreeReadContext ctx(source, errors, false, nullptr);
    // The caller's list may already hold errors; only growth past this count means that this build
    // failed.
    size_t errorsBefore = errors.size();
    std::vector<GameObject*> roots;
    ctx.objects.resize(source.nodes.size());
    ctx.components.Reserve(source.nodes.size(), source.SlotCount());
    for (size_t i = 0; i < source.nodes.size(); ++i) {
        const TemplateNode& node = source.nodes[i];
        // A parent has to stand before its children in the list: a node at index 5 with parent 2
        // needs objects[2] filled already.
        Transform* under = node.parent < 0 ? parent : ctx.objects[node.parent]->transform();
        GameObject* object = MakeNodeObject(node, under, ctx.components);
        ctx.objects[i] = object;
        if (node.parent < 0) roots.push_back(object);
    }
    ctx.ReadAll();
    if (errors.size() > errorsBefore) {
        for (GameObject* root : roots)
            DestroyImmediate(root);
        return {};
    }
    return roots;
}

void ActivateRoots(const Template& source, const std::vector<GameObject*>& roots) {
    std::vector<int> rootNodes = source.Roots();
    std::vector<Ref<GameObject>> handles(roots.begin(), roots.end());
    // roots[i] pairs with the i-th root node: parents -1, 0, -1 give root nodes 0 and 2, so
    // roots[1] takes its active flag from node 2.
    for (size_t i = 0; i < handles.size() && i < rootNodes.size(); ++i) {
        // An earlier root's Awake may have destroyed a later one.
        if (GameObject* root = handles[i].Get()) root->SetActive(source.nodes[rootNodes[i]].active);
    }
}

namespace {

// Builds the one root inactive, lets `place` pose it, then activates it.
template <class Place>
GameObject* BuildOne(const Template& source, Transform* parent, Place&& place,
                     std::string_view namedBy = {}) {
    if (source.Roots().size() != 1) {
        std::string where = namedBy.empty() ? std::string() : std::string(namedBy) + ": ";
        Log::Error(where + "'" + source.path() + "' is not a template with one root object");
        return nullptr;
    }
    std::vector<Error> errors;
    std::vector<GameObject*> roots = BuildInactive(source, parent, errors);
    // With exactly one root established above, an empty list can only mean that the build failed.
    if (roots.empty()) {
        LogErrors(errors);
        return nullptr;
    }
    // Posed before activation, so that Awake already sees the final position.
    place(*roots[0]->transform());
    ActivateRoots(source, roots);
    return roots[0];
}

}  // namespace

GameObject* Instantiate(const Template& source, Transform* parent, std::string_view namedBy) {
    return BuildOne(
        source, parent, [](Transform&) {}, namedBy);
}

GameObject* Instantiate(const Template& source, glm::vec3 position, glm::quat rotation,
                        Transform* parent) {
    return BuildOne(source, parent, [&](Transform& t) {
        t.SetPosition(position);
        t.SetRotation(rotation);
    });
}

GameObject* Instantiate(GameObject& original, Transform* parent) {
    std::shared_ptr<Template> copy = Snapshot(original);
    return Instantiate(*copy, parent);
}

}  // namespace engine::content
