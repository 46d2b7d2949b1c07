// Content types built by hand, for components whose fields go through getters and setters
// (a value that must notify, clamp or rebuild when set) as well as plain members:
//
//   if (content::Registered(typeid(Slider))) return;
//   auto type = content::ComponentType<Slider>("Slider");
//   type.fields.push_back(content::Property<Slider, float>(
//       "value", [](const Slider& s) { return s.value(); },
//       [](Slider& s, float v) { s.SetValueWithoutNotify(v); }));
//   type.fields.push_back(content::Member("fillRect", &Slider::fillRect));
//   content::TypeRegistry::Instance().Add(std::move(type));
//
// A type whose fields are all plain members is declared with TypeBuilder.h instead.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/base/TypeName.h"
#include "engine/content/Codec.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"

namespace engine::content {

// A field read and written through the component's own getter and setter.
template <class T, class V, class Get, class Set>
FieldInfo Property(const char* name, Get get, Set set) {
    FieldInfo field;
    field.name = name;
    field.typeName = DottedTypeName(typeid(V));
    field.read = [set](void* self, const Json& j, ReadContext& ctx, const std::string& at) {
        V value{};
        if (!Codec<V>::Read(value, j, ctx, at)) return false;
        set(*static_cast<T*>(self), std::move(value));
        return true;
    };
    field.write = [get](const void* self, WriteContext& ctx) {
        return Codec<V>::Write(get(*static_cast<const T*>(self)), ctx);
    };
    field.copy = [get, set](void* self, const void* from) {
        set(*static_cast<T*>(self), V(get(*static_cast<const T*>(from))));
    };
    return field;
}

// A plain member, for a type built by hand beside its properties.
template <class T, class V>
FieldInfo Member(const char* name, V T::*member) {
    return Property<T, V>(
        name, [member](const T& t) { return t.*member; },
        [member](T& t, V v) { t.*member = std::move(v); });
}

// A component type with no fields yet.
template <class T>
ClassType ComponentType(const char* name) {
    ClassType type;
    type.name = name;
    type.type = typeid(T);
    type.kind = TypeKind::Component;
    type.add = [](GameObject& o) -> Component* { return o.AddComponent<T>(); };
    type.makeLoose = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    type.fromObject = [](const Object* o) -> void* {
        return o ? const_cast<T*>(CachedCast<const T>(o)) : nullptr;
    };
    return type;
}

// Whether a type is registered already, so a registration that runs again adds nothing.
inline bool Registered(const std::type_info& type) {
    return TypeRegistry::Instance().Find(std::type_index(type)) != nullptr;
}

}  // namespace engine::content
