// Container: the dependency-injection container that fills the fields components mark with
// type.Inject(...) in their content declaration.
//
// Bindings, by the type a field asks for:
// - BindInstance<T>(shared_ptr<T>): one shared instance (a configuration asset); every
//   receiver gets the same object, so a value written into it is seen by all.
// - BindFromScene<T>(T*): a scene object, kept as a weak handle; once destroyed it counts as
//   unbound. BindFromSceneAsItsType binds one under its own (most derived) type, for the
//   bindings a scene lists in content, whose types the binder need not know.
// - BindLazyFromTemplate<T>(template): the first request instantiates the template (kept
//   across scene loads unless told otherwise) and hands out the T on the copy; later
//   requests get that same T. Nothing is made if nobody asks.
// Attached to a runtime, the container fills a component's marked fields just before its
// Awake. A marked field with no binding logs an error naming the component, the field and
// the type, and stays empty. A type bound twice keeps the first binding.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/base/TypeName.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/inject/Installer.h"

namespace engine::inject {

class Container {
public:
    Container() = default;
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    template <class T>
    void BindInstance(std::shared_ptr<T> instance) {
        Binding b;
        b.kind = Kind::Shared;
        b.typeName = DottedTypeName<T>();
        b.shared = std::static_pointer_cast<void>(std::move(instance));
        Add(typeid(T), std::move(b));
    }

    template <class T>
    void BindFromScene(T* object) {
        Binding b;
        b.kind = Kind::Scene;
        b.typeName = DottedTypeName<T>();
        b.object = Ref<Object>(object);
        Add(typeid(T), std::move(b));
    }

    void BindFromSceneAsItsType(Component& component);

    template <class T>
    void BindLazyFromTemplate(std::shared_ptr<const content::Template> source,
                              bool keepAcrossLoads = true) {
        Binding b;
        b.kind = Kind::Lazy;
        b.typeName = DottedTypeName<T>();
        b.source = std::move(source);
        b.keepAcrossLoads = keepAcrossLoads;
        b.pick = [](GameObject& root) -> Object* { return root.GetComponentInChildren<T>(true); };
        Add(typeid(T), std::move(b));
    }

    void Install(Installer& installer) { installer.InstallBindings(*this); }

    // Fills marked fields before every Awake of `runtime` (chaining a hook already there).
    void Attach(Runtime& runtime);
    void Detach();

    // Fills the marked fields of `component`; false if any stayed empty.
    bool Inject(Component& component);

    template <class T>
    std::shared_ptr<T> ResolveInstance() {
        content::InjectValue v;
        if (!Provide(typeid(T), false, v, nullptr)) return nullptr;
        return std::static_pointer_cast<T>(v.shared);
    }
    template <class T>
    T* ResolveObject() {
        content::InjectValue v;
        if (!Provide(typeid(T), true, v, nullptr)) return nullptr;
        return dynamic_cast<T*>(v.object);
    }

    bool HasBinding(std::type_index type) const { return bindings_.count(type) > 0; }

private:
    enum class Kind { Shared, Scene, Lazy };
    struct Binding {
        Kind kind = Kind::Shared;
        std::string typeName;
        std::shared_ptr<void> shared;
        Ref<Object> object;  // scene objects, and the lazily made one
        std::shared_ptr<const content::Template> source;
        bool keepAcrossLoads = true;
        std::function<Object*(GameObject&)> pick;
        bool making = false;
    };

    void Add(std::type_index type, Binding binding);
    // Finds the value for a type; on failure sets `problem` (when given) and returns false.
    bool Provide(std::type_index type, bool wantsObject, content::InjectValue& out,
                 std::string* problem);
    bool MakeLazy(Binding& binding, std::string* problem);

    std::map<std::type_index, Binding> bindings_;
    Runtime* runtime_ = nullptr;
    std::function<void(Component&)> previousHook_;
};

}  // namespace engine::inject
