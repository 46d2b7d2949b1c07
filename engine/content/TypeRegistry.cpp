#include "engine/content/TypeRegistry.h"

#include <atomic>
#include <cstdint>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/content/Template.h"
#include "engine/core/CachedCast.h"
#include "engine/core/Transform.h"

namespace engine::content {

const FieldInfo* ClassType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const std::string* EnumType::NameOf(long long value) const {
    for (const auto& [v, n] : members)
        if (v == value) return &n;
    return nullptr;
}

bool EnumType::ValueOf(std::string_view member, long long& out) const {
    for (const auto& [v, n] : members) {
        if (n == member) {
            out = v;
            return true;
        }
    }
    return false;
}

namespace {

// The types every program has: the Transform on each object (named by references, never
// added) and templates as assets.
void AddEngineTypes(TypeRegistry& registry) {
    ClassType transform;
    transform.name = "Transform";
    transform.type = typeid(Transform);
    transform.kind = TypeKind::Component;
    transform.addable = false;
    transform.makeLoose = [] { return std::unique_ptr<Component>(std::make_unique<Transform>()); };
    transform.fromObject = [](const Object* o) -> void* {
        return o ? const_cast<Transform*>(CachedCast<const Transform>(o)) : nullptr;
    };
    registry.Add(std::move(transform));

    ClassType tmpl;
    tmpl.name = "Template";
    tmpl.type = typeid(Template);
    tmpl.kind = TypeKind::Asset;
    tmpl.fromAsset = [](Asset* a) -> void* { return dynamic_cast<Template*>(a); };
    registry.Add(std::move(tmpl));
}

}  // namespace

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry = [] {
        TypeRegistry r;
        AddEngineTypes(r);
        return r;
    }();
    return registry;
}

bool TypeRegistry::Add(ClassType type) {
    if (byType_.count(type.type)) return true;
    if (auto it = byName_.find(type.name); it != byName_.end()) {
        Log::Error("Content type name '" + type.name + "' is already taken by another type");
        return false;
    }
    auto owned = std::make_unique<ClassType>(std::move(type));
    byName_[owned->name] = owned.get();
    byType_.emplace(owned->type, std::move(owned));
    return true;
}

bool TypeRegistry::AddEnum(std::type_index type, EnumType info) {
    enums_.emplace(type, std::move(info));
    return true;
}

const ClassType* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

TypeRegistry::TypeRegistry() {
    static std::atomic<uint64_t> registries{0};
    serial_ = ++registries;
}

const ClassType* TypeRegistry::Find(std::type_index type) const {
    // Every component built and every value read asks this; hashing and comparing mangled
    // names dominated it. Types are never removed and a found type never moves, so a found
    // answer is kept per thread, keyed by the address of the type's name (equal addresses
    // are one type; a type whose name sits at two addresses only misses the cache).
    struct Entry {
        uint64_t registry = 0;
        const char* name = nullptr;
        const ClassType* type = nullptr;
    };
    static thread_local Entry cache[128];
    const char* name = type.name();
    Entry& entry = cache[(reinterpret_cast<std::uintptr_t>(name) >> 3) & 127];
    if (entry.registry == serial_ && entry.name == name) return entry.type;
    auto it = byType_.find(type);
    if (it == byType_.end()) return nullptr;
    entry = {serial_, name, it->second.get()};
    return entry.type;
}

const EnumType* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

const ClassType* TypeRegistry::TypeOf(const Component& component) const {
    return Find(std::type_index(typeid(component)));
}

std::vector<const ClassType*> TypeRegistry::All() const {
    std::vector<const ClassType*> out;
    for (const auto& [name, type] : byName_)
        out.push_back(type);
    return out;
}

}  // namespace engine::content
