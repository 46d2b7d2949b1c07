// Declaring content types: components, configuration assets, records and enums.
//
// In the .cpp that holds the class's methods, at namespace scope, in the class's namespace:
//
//   ENGINE_COMPONENT(Door, "Door") {
//       type.Field("openSpeed", &Door::openSpeed);
//       type.Field("hinge", &Door::hinge);               // enums by name
//       type.Field("locks", &Door::_locks);              // std::vector<Ref<Lock>>
//       type.Inject("config", &Door::config);            // filled by the container
//   }
//   ENGINE_ENUM(Direction, "Direction", {Direction::Up, "Up"}, {Direction::Down, "Down"});
//
// A field whose value sizes work gets a range, so that content asking for unbounded work is
// an error when it loads, in content_check and in the game alike:
//
//   type.Field("numberOfRays", &Sensor::numberOfRays).Range(1, 64);
//
// Defaults are whatever the class's member initialisers give. The type argument must be a
// plain name (write `using X = Outer::X;` for a nested type).
//
// A static library's object file is left out of a program when nothing refers to it, and its
// registration with it. So each library also offers one function that names all its types:
//
//   void RegisterDoorContentTypes() {
//       ENGINE_LINK_CONTENT_TYPE(Door);
//       ENGINE_LINK_CONTENT_TYPE(Direction);
//   }
//
// written in the same namespace as the declarations; a program (and content_check) calls it
// before loading content. Registering twice is harmless.
#pragma once

#include <cassert>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/base/TypeName.h"
#include "engine/content/Codec.h"
#include "engine/content/RefRemap.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/CachedCast.h"

namespace engine::content {

template <class M>
struct InjectTraits;
template <class U>
struct InjectTraits<std::shared_ptr<U>> {
    using Bound = U;
    static constexpr bool kObject = false;
    static void Assign(std::shared_ptr<U>& field, const InjectValue& v) {
        field = std::static_pointer_cast<U>(v.shared);
    }
};
template <class U>
struct InjectTraits<Ref<U>> {
    using Bound = U;
    static constexpr bool kObject = true;
    static void Assign(Ref<U>& field, const InjectValue& v) {
        field = Ref<U>(dynamic_cast<U*>(v.object));
    }
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ClassType& type) : type_(type) {}

    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
        FieldInfo field;
        field.name = std::move(name);
        field.typeName = DottedTypeName(typeid(M));
        field.read = [member](void* self, const Json& j, ReadContext& ctx, const std::string& at) {
            return Codec<M>::Read(static_cast<T*>(self)->*member, j, ctx, at);
        };
        field.write = [member](const void* self, WriteContext& ctx) {
            return Codec<M>::Write(static_cast<const T*>(self)->*member, ctx);
        };
        if constexpr (std::is_copy_assignable_v<M>) {
            field.copy = [member](void* self, const void* from) {
                static_cast<T*>(self)->*member = static_cast<const T*>(from)->*member;
            };
        }
        if constexpr (RefRemap<M>::kSupported) {
            field.remap = [member](void* self, const RefMap& map) {
                return RefRemap<M>::Apply(static_cast<T*>(self)->*member, map);
            };
        }
        type_.fields.push_back(std::move(field));
        return *this;
    }

    // Bounds the number field declared just before: a value outside [min, max] is an error at
    // its place, before the field's own codec reads it.
    TypeBuilder& Range(double min, double max) {
        assert(!type_.fields.empty() && "Range follows the Field it bounds");
        FieldInfo& field = type_.fields.back();
        std::string bounds = "'" + field.name + "' lies in " +
                             WriteFloat(static_cast<float>(min)).dump() + " to " +
                             WriteFloat(static_cast<float>(max)).dump();
        field.read = [read = std::move(field.read), bounds, min, max](
                         void* self, const Json& j, ReadContext& ctx, const std::string& at) {
            if (j.is_number() && !(j.get<double>() >= min && j.get<double>() <= max))
                return ctx.Fail(at, bounds);
            return read(self, j, ctx, at);
        };
        return *this;
    }

    // A field the injection container fills before Awake: std::shared_ptr<U> for a shared
    // instance, Ref<U> for a scene object.
    template <class M, class C>
    TypeBuilder& Inject(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
        using Traits = InjectTraits<M>;
        InjectInfo inject;
        inject.name = std::move(name);
        inject.type = typeid(typename Traits::Bound);
        inject.typeName = DottedTypeName(typeid(typename Traits::Bound));
        inject.wantsObject = Traits::kObject;
        inject.assign = [member](void* self, const InjectValue& v) {
            Traits::Assign(static_cast<T*>(self)->*member, v);
        };
        type_.injects.push_back(std::move(inject));
        return *this;
    }

private:
    ClassType& type_;
};

template <class T>
using Describe = void (*)(TypeBuilder<T>&);

template <class T>
void RegisterComponent(const char* name, Describe<T> describe) {
    if (TypeRegistry::Instance().Find(std::type_index(typeid(T)))) return;
    ClassType type;
    type.name = name;
    type.type = typeid(T);
    type.kind = TypeKind::Component;
    if constexpr (std::is_default_constructible_v<T>) {
        type.add = [](GameObject& o) -> Component* { return o.AddComponent<T>(); };
        type.makeLoose = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    type.fromObject = [](const Object* o) -> void* {
        return o ? const_cast<T*>(CachedCast<const T>(o)) : nullptr;
    };
    TypeBuilder<T> builder(type);
    describe(builder);
    TypeRegistry::Instance().Add(std::move(type));
}

template <class T>
void RegisterAsset(const char* name, Describe<T> describe) {
    if (TypeRegistry::Instance().Find(std::type_index(typeid(T)))) return;
    ClassType type;
    type.name = name;
    type.type = typeid(T);
    type.kind = TypeKind::Asset;
    if constexpr (std::is_default_constructible_v<T>)
        type.makeAsset = [] { return std::static_pointer_cast<Asset>(std::make_shared<T>()); };
    type.fromAsset = [](Asset* a) -> void* { return dynamic_cast<T*>(a); };
    TypeBuilder<T> builder(type);
    describe(builder);
    TypeRegistry::Instance().Add(std::move(type));
}

template <class T>
void RegisterRecord(const char* name, Describe<T> describe) {
    if (TypeRegistry::Instance().Find(std::type_index(typeid(T)))) return;
    ClassType type;
    type.name = name;
    type.type = typeid(T);
    type.kind = TypeKind::Record;
    type.makeRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    TypeBuilder<T> builder(type);
    describe(builder);
    TypeRegistry::Instance().Add(std::move(type));
}

template <class E>
void RegisterEnum(const char* name, std::initializer_list<std::pair<E, const char*>> members) {
    EnumType type;
    type.name = name;
    for (const auto& [value, member] : members)
        type.members.emplace_back(static_cast<long long>(value), member);
    TypeRegistry::Instance().AddEnum(typeid(E), std::move(type));
}

}  // namespace engine::content

#define ENGINE_CONTENT_TYPE_(Kind, Type, Name)                                     \
    static void EngineDescribe_##Type(::engine::content::TypeBuilder<Type>& type); \
    void EngineContentType_##Type() {                                              \
        ::engine::content::Register##Kind<Type>(Name, &EngineDescribe_##Type);     \
    }                                                                              \
    [[maybe_unused]] static const bool engine_content_auto_##Type =                \
        (EngineContentType_##Type(), true);                                        \
    static void EngineDescribe_##Type([[maybe_unused]] ::engine::content::TypeBuilder<Type>& type)

#define ENGINE_COMPONENT(Type, Name) ENGINE_CONTENT_TYPE_(Component, Type, Name)
#define ENGINE_ASSET(Type, Name) ENGINE_CONTENT_TYPE_(Asset, Type, Name)
#define ENGINE_RECORD(Type, Name) ENGINE_CONTENT_TYPE_(Record, Type, Name)

#define ENGINE_ENUM(Type, Name, ...)                                \
    void EngineContentType_##Type() {                               \
        ::engine::content::RegisterEnum<Type>(Name, {__VA_ARGS__}); \
    }                                                               \
    [[maybe_unused]] static const bool engine_content_auto_##Type = \
        (EngineContentType_##Type(), true)

// Names a type declared in another file of the library, so that its object file is linked.
#define ENGINE_LINK_CONTENT_TYPE(Type)   \
    do {                                 \
        void EngineContentType_##Type(); \
        EngineContentType_##Type();      \
    } while (0)
