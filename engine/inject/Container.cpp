/*
 * Keeps one binding per type and fills the marked fields of components from them. Attach hooks the
 * container into the runtime, which then calls Inject before a component wakes. Inject asks
 * Provide for each marked field, as the Resolve methods do for single types, and Provide has
 * MakeLazy build a template's copy when it is first needed.
 */
#include "engine/inject/Container.h"

#include "engine/base/Log.h"
#include "engine/content/Instantiate.h"

namespace engine::inject {

// The hook captures this container, so it must leave the runtime before the container dies.
Container::~Container() {
    Detach();
}

void Container::Attach(Runtime& runtime) {
    Detach();
    runtime_ = &runtime;
    // The earlier hook is kept, runs first, and is put back by Detach. Containers chained on one
    // runtime therefore have to detach in the reverse order of attaching.
    previousHook_ = runtime.beforeAwake;
    runtime.beforeAwake = [this](Component& component) {
        if (previousHook_) previousHook_(component);
        Inject(component);
    };
}

void Container::Detach() {
    if (!runtime_) return;
    runtime_->beforeAwake = previousHook_;
    runtime_ = nullptr;
    previousHook_ = nullptr;
}

void Container::Add(std::type_index type, Binding binding) {
    if (bindings_.count(type)) {
        Log::Error("Injection: " + binding.typeName + " is already bound; the first binding stays");
        return;
    }
    bindings_.emplace(type, std::move(binding));
}

// typeid on the reference gives the component's runtime type, so a field asking for a base class
// does not find this binding.
void Container::BindFromSceneAsItsType(Component& component) {
    Binding b;
    b.kind = Kind::Scene;
    b.typeName = DottedTypeName(typeid(component));
    b.object = Ref<Object>(&component);
    Add(typeid(component), std::move(b));
}

bool Container::MakeLazy(Binding& binding, std::string* problem) {
    if (binding.making) {
        if (problem) *problem = "is being made from its template and asks for itself";
        return false;
    }
    // Instantiating may inject components of the copy, which can lead back to this binding; the
    // flag turns that endless recursion into an error.
    binding.making = true;
    GameObject* root = binding.source ? content::Instantiate(*binding.source) : nullptr;
    binding.making = false;
    Object* made = root ? binding.pick(*root) : nullptr;
    if (!made) {
        // A copy that lacks the wanted component is destroyed, so a failed request leaves no stray
        // object in the scene.
        if (root) DestroyImmediate(root);
        if (problem) *problem = "has a template that could not be made or lacks the component";
        return false;
    }
    if (binding.keepAcrossLoads) DontDestroyOnLoad(root);
    binding.object = Ref<Object>(made);
    return true;
}

bool Container::Provide(std::type_index type, bool wantsObject, content::InjectValue& out,
                        std::string* problem) {
    auto it = bindings_.find(type);
    if (it == bindings_.end()) {
        if (problem) *problem = "is not bound";
        return false;
    }
    Binding& b = it->second;
    // The two sides are equal exactly when they disagree: a shared binding asked for as an object,
    // or a scene or lazy binding asked for as a shared instance.
    if ((b.kind == Kind::Shared) == wantsObject) {
        if (problem)
            *problem = wantsObject ? "is bound as a shared instance, not a scene object"
                                   : "is bound as a scene object, not a shared instance";
        return false;
    }
    if (b.kind == Kind::Shared) {
        out.shared = b.shared;
        return true;
    }
    // A lazy instance destroyed since (its scene unloaded) is made again on request.
    if (b.kind == Kind::Lazy && !b.object && !MakeLazy(b, problem)) return false;
    // The handle is empty once its object is destroyed. A scene binding cannot be remade, so the
    // request fails.
    out.object = b.object.Get();
    if (!out.object) {
        if (problem) *problem = "is bound to a scene object that has been destroyed";
        return false;
    }
    return true;
}

bool Container::Inject(Component& component) {
    const content::ClassType* type = content::TypeRegistry::Instance().TypeOf(component);
    // A component of an unregistered type, or one with no marked fields, needs nothing and counts
    // as success.
    if (!type || type->injects.empty()) return true;
    void* self = type->fromObject(&component);
    bool all = true;
    for (const content::InjectInfo& field : type->injects) {
        content::InjectValue value;
        std::string problem;
        if (!Provide(field.type, field.wantsObject, value, &problem)) {
            Log::Error("Injection into " + type->name + "." + field.name + " on '" +
                       component.name() + "' failed: " + field.typeName + " " + problem);
            // The loop goes on, so one missing binding does not keep the remaining fields from
            // being filled.
            all = false;
            continue;
        }
        field.assign(self, value);
    }
    return all;
}

}  // namespace engine::inject
