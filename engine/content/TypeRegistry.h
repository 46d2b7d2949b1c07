// TypeRegistry: every type that content files can name — components, configuration assets,
// plain records and enums — with the fields each one declares.
//
// A type declares its fields once (see TypeBuilder.h); that one declaration serves loading,
// saving back to text and copying live objects. Field readers and writers work on a `void*`
// that is exactly a pointer to the registered class.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {
class Object;
class Component;
class GameObject;
}  // namespace engine

namespace engine::content {

class Asset;
class ReadContext;
class RefMap;
class WriteContext;

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages: "float", "Ref<Door>"
    std::function<bool(void* self, const nlohmann::ordered_json& value, ReadContext& ctx,
                       const std::string& pointer)>
        read;
    std::function<nlohmann::ordered_json(const void* self, WriteContext& ctx)> write;
    // Assigns the field of `from` to `self` (both the registered class); none when the field's
    // type cannot be copied.
    std::function<void(void* self, const void* from)> copy;
    // Points the references in `self`'s field, copied from another copy of the same objects,
    // at this copy's objects (RefRemap.h); false if one has no counterpart. None when the
    // field's type is not supported there.
    std::function<bool(void* self, const RefMap& map)> remap;
};

// A value handed out by the injection container: a shared instance or a scene object.
struct InjectValue {
    std::shared_ptr<void> shared;
    Object* object = nullptr;
};

struct InjectInfo {
    std::string name;
    std::type_index type = typeid(void);  // the bound type the field asks for
    std::string typeName;
    bool wantsObject = false;  // a Ref to a scene object, else a shared instance
    std::function<void(void* self, const InjectValue& value)> assign;
};

enum class TypeKind { Component, Asset, Record };

struct ClassType {
    std::string name;
    std::type_index type = typeid(void);
    TypeKind kind = TypeKind::Record;
    bool addable = true;  // false for the Transform every object already has
    std::vector<FieldInfo> fields;
    std::vector<InjectInfo> injects;

    // Components: add to an object, make a loose stand-in (for checking files), and view an
    // object as this type (null when it is not one).
    std::function<Component*(GameObject&)> add;
    std::function<std::unique_ptr<Component>()> makeLoose;
    std::function<void*(const Object*)> fromObject;
    // Configuration assets.
    std::function<std::shared_ptr<Asset>()> makeAsset;
    std::function<void*(Asset*)> fromAsset;
    // Records: a default value, to write only what differs.
    std::function<std::shared_ptr<void>()> makeRecord;

    const FieldInfo* FindField(std::string_view fieldName) const;
};

struct EnumType {
    std::string name;
    std::vector<std::pair<long long, std::string>> members;
    const std::string* NameOf(long long value) const;
    bool ValueOf(std::string_view member, long long& out) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    TypeRegistry();

    // Adding a type a second time keeps the first declaration (registration functions may
    // run more than once). Returns false when the name belongs to another type.
    bool Add(ClassType type);
    bool AddEnum(std::type_index type, EnumType info);

    const ClassType* Find(std::string_view name) const;
    const ClassType* Find(std::type_index type) const;
    const EnumType* FindEnum(std::type_index type) const;
    // The registered type of a component's dynamic type, or null.
    const ClassType* TypeOf(const Component& component) const;
    std::vector<const ClassType*> All() const;

private:
    // Hashed: an ordered map of type_index compares mangled names on every step.
    std::unordered_map<std::type_index, std::unique_ptr<ClassType>> byType_;
    std::map<std::string, ClassType*, std::less<>> byName_;
    std::unordered_map<std::type_index, EnumType> enums_;
    uint64_t serial_;  // tells registries apart in the lookup cache, even at one address
};

}  // namespace engine::content
