// The registry of methods that can be called by name on a component.
//
// Delayed calls (`Invoke(this, "PlayConfetti", 0.25f)`) and callbacks wired in content
// files both name a method as text; each component type registers the methods it
// offers, once, with ENGINE_REGISTER_METHOD in its .cpp. A method takes no argument
// or one constant argument (bool, int, float, string, or an object reference).
//
// Lookup goes by the component's dynamic type, so a method registered on a base
// class is found on derived ones.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/Component.h"

namespace engine {

using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Object*>;

enum class MethodArgKind { None, Bool, Int, Float, String, Object };

struct MethodInfo {
    std::string name;
    std::type_index type = typeid(void);
    MethodArgKind argKind = MethodArgKind::None;
    std::function<bool(const Component&)> accepts;
    std::function<void(Component&, const MethodArg&)> call;
};

class MethodRegistry {
public:
    static MethodRegistry& Instance();

    template <class T>
    void Register(const std::string& name, void (T::*method)()) {
        Add(Make<T>(name, MethodArgKind::None,
                    [method](T& t, const MethodArg&) { (t.*method)(); }));
    }

    template <class T, class A>
    void Register(const std::string& name, void (T::*method)(A)) {
        using Plain = std::remove_cvref_t<A>;
        Add(Make<T>(name, KindOf<Plain>(), [method](T& t, const MethodArg& arg) {
            if constexpr (std::is_pointer_v<Plain>) {
                Object* o = std::holds_alternative<Object*>(arg) ? std::get<Object*>(arg) : nullptr;
                (t.*method)(dynamic_cast<Plain>(o));
            } else {
                (t.*method)(std::holds_alternative<Plain>(arg) ? std::get<Plain>(arg) : Plain{});
            }
        }));
    }

    // The method `name` offered by `component`'s type, or null.
    const MethodInfo* Find(const Component& component, const std::string& name) const;
    // Every registered method of that name (for content validation messages).
    std::vector<const MethodInfo*> FindAll(const std::string& name) const;

private:
    template <class A>
    static constexpr MethodArgKind KindOf() {
        if constexpr (std::is_same_v<A, bool>)
            return MethodArgKind::Bool;
        else if constexpr (std::is_same_v<A, int>)
            return MethodArgKind::Int;
        else if constexpr (std::is_same_v<A, float>)
            return MethodArgKind::Float;
        else if constexpr (std::is_same_v<A, std::string>)
            return MethodArgKind::String;
        else {
            static_assert(std::is_pointer_v<A>, "unsupported argument type");
            return MethodArgKind::Object;
        }
    }

    template <class T>
    static MethodInfo Make(const std::string& name, MethodArgKind kind,
                           std::function<void(T&, const MethodArg&)> fn) {
        MethodInfo info;
        info.name = name;
        info.type = typeid(T);
        info.argKind = kind;
        info.accepts = [](const Component& c) { return CachedCast<const T>(&c) != nullptr; };
        info.call = [fn](Component& c, const MethodArg& arg) { fn(*CachedCast<T>(&c), arg); };
        return info;
    }

    void Add(MethodInfo info);

    std::multimap<std::string, MethodInfo> methods_;
};

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Registers Type::Method under the name "Method". Use at namespace scope in a .cpp.
#define ENGINE_REGISTER_METHOD(Type, Method)                                         \
    static const bool ENGINE_CONCAT(engine_method_registered_, __LINE__) = [] {      \
        ::engine::MethodRegistry::Instance().Register<Type>(#Method, &Type::Method); \
        return true;                                                                 \
    }()
