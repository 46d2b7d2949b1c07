#include "engine/content/TreeReadContext.h"

#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"

namespace engine::content {

TreeReadContext::TreeReadContext(const Template& tree, std::vector<Error>& errors, bool checking,
                                 AssetResolver assets)
    : ReadContext(errors, tree.path()),
      tree_(tree),
      checking_(checking),
      assets_(std::move(assets)) {}

void TreeReadContext::MakeStandIns() {
    const ClassType* transform = TypeRegistry::Instance().Find("Transform");
    objects.assign(tree_.nodes.size(), nullptr);
    components.assign(tree_.nodes.size(), {});
    for (size_t i = 0; i < tree_.nodes.size(); ++i) {
        standIns_.push_back(transform->makeLoose());
        components[i].push_back({transform, standIns_.back().get()});
        for (const TemplateComponent& c : tree_.nodes[i].components) {
            Object* standIn = nullptr;
            if (c.type->makeLoose) {
                standIns_.push_back(c.type->makeLoose());
                standIn = standIns_.back().get();
            }
            components[i].push_back({c.type, standIn});
        }
    }
}

void TreeReadContext::ReadAll() {
    for (size_t i = 0; i < tree_.nodes.size(); ++i) {
        const auto& node = tree_.nodes[i];
        for (size_t k = 0; k < node.components.size(); ++k) {
            const TemplateComponent& c = node.components[k];
            Object* target = components[i][k + 1].object;
            if (!target) continue;
            void* self = c.type->fromObject(target);
            for (const FieldValue& v : c.values) {
                SetFile(v.file);
                v.field->read(self, v.value, *this, v.pointer);
            }
        }
    }
}

bool TreeReadContext::ResolveRef(const nlohmann::ordered_json& value, const RefRequest& want,
                                 const std::string& pointer, Object*& out) {
    out = nullptr;
    if (value.is_object() && value.size() == 1 && value.contains("external") &&
        value["external"].is_number_integer()) {
        long long k = value["external"].get<long long>();
        if (k < 0 || k >= static_cast<long long>(tree_.externals.size()))
            return Fail(pointer, "unknown outside reference");
        out = tree_.externals[k].Get();
        if (out && !want.accepts(out)) out = nullptr;
        return true;
    }
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string())
        return Fail(pointer, "expected a reference {\"ref\": \"id\"} or null");
    for (const auto& [key, v] : value.items()) {
        if (key != "ref" && key != "component" && key != "index")
            return Fail(PointerJoin(pointer, key), "unknown key '" + key + "' in a reference");
    }
    const std::string& id = value["ref"].get_ref<const std::string&>();
    auto it = tree_.ids.find(id);
    if (it == tree_.ids.end()) return Fail(pointer, "no object with id '" + id + "' in this file");
    int node = it->second;
    if (value.contains("component")) return ResolveComponent(node, value, want, pointer, out);
    if (want.wantsGameObject) {
        out = objects[node];
        return true;
    }
    for (const Slot& slot : components[node]) {
        if (slot.object && want.accepts(slot.object)) {
            out = slot.object;
            return true;
        }
    }
    return Fail(pointer, "object '" + id + "' has no component that fits " + want.typeName);
}

bool TreeReadContext::ResolveComponent(int node, const nlohmann::ordered_json& value,
                                       const RefRequest& want, const std::string& pointer,
                                       Object*& out) {
    const std::string id = value["ref"].get<std::string>();
    if (!value["component"].is_string())
        return Fail(PointerJoin(pointer, "component"), "expected a component type name");
    const std::string& name = value["component"].get_ref<const std::string&>();
    const ClassType* type = TypeRegistry::Instance().Find(name);
    if (!type || type->kind != TypeKind::Component)
        return Fail(PointerJoin(pointer, "component"), "unknown component type '" + name + "'");
    int index = 0;
    if (value.contains("index")) {
        std::string at = PointerJoin(pointer, "index");
        if (!value["index"].is_number_integer()) return Fail(at, "expected a non-negative integer");
        if (!ReadInt(value["index"], index, *this, at)) return false;
        if (index < 0) return Fail(at, "expected a non-negative integer");
    }
    for (const Slot& slot : components[node]) {
        bool fits = slot.object ? type->fromObject(slot.object) != nullptr : slot.type == type;
        if (!fits || index-- > 0) continue;
        if (slot.object && !want.accepts(slot.object))
            return Fail(pointer, "the " + name + " of '" + id + "' is not " + want.typeName);
        out = slot.object;
        return true;
    }
    return Fail(pointer, "object '" + id + "' has no " + name +
                             (value.contains("index") ? " at that index" : ""));
}

bool TreeReadContext::ResolveAsset(const std::string& path, const std::string& pointer,
                                   std::shared_ptr<Asset>& out) {
    if (!assets_) {
        auto it = tree_.assets.find(path);
        if (it == tree_.assets.end()) return Fail(pointer, "asset '" + path + "' is not loaded");
        out = it->second;
        return true;
    }
    return assets_(path, pointer, *this, out);
}

}  // namespace engine::content
