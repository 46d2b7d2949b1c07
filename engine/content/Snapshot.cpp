/*
 * Writes live objects out in two forms that share one reference writer: Snapshot fills a Template
 * in memory, and SaveDocument builds a file document. Both first collect the whole tree, then give
 * each node an id, and only then write field values, because a reference is written by looking up
 * its target's id. Snapshot keeps unchanged fields too, while SaveDocument drops those that equal
 * what a freshly made component writes. SaveScene hands the scene's roots to SaveDocument.
 */
#include "engine/content/Snapshot.h"

#include <set>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/content/Codec.h"
#include "engine/core/Behaviour.h"

namespace engine::content {
namespace {

// Writes references as local ids of the walked tree; what lies outside becomes an outside
// reference (snapshots) or an error (files).
class TreeWriter final : public WriteContext {
public:
    TreeWriter(Template* snapshot, std::vector<Error>* errors)
        : snapshot_(snapshot), errors_(errors) {}

    // Numbers a parent before its children and each subtree without gaps: A with children B and D,
    // where B has child C, gives A 0, B 1, C 2, D 3. Snapshot's node order and the joining of
    // children in SaveDocument depend on this.
    void Collect(GameObject& object) {
        index_[&object] = static_cast<int>(order.size());
        order.push_back(&object);
        for (const auto& child : object.children())
            Collect(*child);
    }
    // Gives -1 for null as well as for an object that was not collected, so a missing parent and
    // an outside target need no check of their own.
    int IndexOf(const GameObject* o) const {
        auto it = index_.find(o);
        return it == index_.end() ? -1 : it->second;
    }

    // Must be filled for the whole of `order` before the first field is written, since WriteRef
    // indexes it without a check.
    std::vector<std::string> ids;  // per node
    std::set<int> referenced;
    std::vector<GameObject*> order;

    Json WriteRef(const Object* target) override {
        if (!target) return nullptr;
        auto* component = dynamic_cast<const Component*>(target);
        const GameObject* owner =
            component ? component->gameObject() : dynamic_cast<const GameObject*>(target);
        int node = IndexOf(owner);
        // A target that is neither a component nor a game object leaves `owner` null and also ends
        // up here.
        if (node < 0) return Outside(target);
        referenced.insert(node);
        Json ref = {{"ref", ids[node]}};
        if (!component) return ref;
        const ClassType* type = TypeRegistry::Instance().TypeOf(*component);
        if (!type) {
            Warn("a reference to an unregistered " + DottedTypeName(typeid(*component)) +
                 " is left empty");
            return nullptr;
        }
        ref["component"] = type->name;
        int index = 0;
        // Counts the earlier components that the type also accepts, so the third of three alike
        // gets index 2. The first gets no index at all.
        for (const auto& c : owner->components()) {
            if (c.get() == component) break;
            if (type->fromObject(c.get())) ++index;
        }
        if (index > 0) ref["index"] = index;
        return ref;
    }

    Json WriteAsset(const std::shared_ptr<Asset>& asset) override {
        if (!asset) return nullptr;
        std::string key = asset->path();
        if (snapshot_) {
            // An asset without a path is keyed by its address, such as "@4096". The snapshot's own
            // shared pointer keeps the asset alive, so no other asset can take that address while
            // the key is in use.
            if (key.empty())
                key = std::string("@").append(
                    std::to_string(reinterpret_cast<uintptr_t>(asset.get())));
            snapshot_->assets[key] = asset;
        } else if (key.empty()) {
            Fail("an asset made in code cannot be saved to a file");
            return nullptr;
        }
        return {{"asset", key}};
    }

    // Needs a collected tree when there is a snapshot, because it names the first node.
    void Warn(const std::string& message) {
        if (snapshot_) Log::Warning("Copying '" + order[0]->name() + "': " + message);
    }
    // Without an error list, as in Snapshot and Defaults, the message is dropped and the caller
    // just writes null.
    void Fail(const std::string& message) {
        if (errors_) errors_->push_back({"(saved objects)", "", message});
    }

private:
    // The written number is the target's position in `externals`, so the first outside reference
    // becomes {"external": 0}. A target referenced twice gets two entries.
    Json Outside(const Object* target) {
        if (!snapshot_) {
            Fail("a reference leads out of the saved objects");
            return nullptr;
        }
        snapshot_->externals.emplace_back(const_cast<Object*>(target));
        return {{"external", snapshot_->externals.size() - 1}};
    }

    Template* snapshot_;
    std::vector<Error>* errors_;
    std::unordered_map<const GameObject*, int> index_;
};

void WarnUnregistered(const Component& c) {
    static std::set<std::string> warned;
    std::string name = DottedTypeName(typeid(c));
    // The insert succeeds only the first time a name is seen, which limits the log to one warning
    // per type for the whole run.
    if (warned.insert(name).second)
        Log::Warning(name + " is not a registered content type: copies and saves leave it out");
}

TemplateNode NodeOf(const GameObject& object, int parent) {
    // Takes the local transform, which stays right under the copied parent. The components are
    // left for Snapshot to add.
    TemplateNode node;
    node.name = object.name();
    node.tag = object.tag();
    node.layer = object.layer();
    node.active = object.activeSelf();
    node.position = object.transform()->localPosition();
    node.rotation = object.transform()->localRotation();
    node.scale = object.transform()->localScale();
    node.parent = parent;
    return node;
}

// Values written as a freshly made component writes them, to leave out what is unchanged.
const std::vector<Json>& Defaults(const ClassType& type) {
    static std::unordered_map<const ClassType*, std::vector<Json>> cache;
    auto it = cache.find(&type);
    if (it != cache.end()) return it->second;
    // This writer has collected nothing and has no snapshot, so a reference in a fresh component
    // is written as null and no id is looked up.
    TreeWriter none(nullptr, nullptr);
    std::vector<Json> values;
    // A type without makeLoose gets an empty list, and ComponentDocument then writes all of its
    // fields.
    if (type.makeLoose) {
        std::unique_ptr<Component> fresh = type.makeLoose();
        for (const FieldInfo& f : type.fields)
            values.push_back(f.write(type.fromObject(fresh.get()), none));
    }
    // References to elements of an unordered_map survive later insertions, so the returned list
    // stays valid as more types are cached.
    return cache.emplace(&type, std::move(values)).first->second;
}

Json Vec3(glm::vec3 v) {
    return Json::array({WriteFloat(v.x), WriteFloat(v.y), WriteFloat(v.z)});
}

Json ComponentDocument(const Component& c, const ClassType& type, TreeWriter& writer) {
    Json out = {{"type", type.name}};
    if (auto* b = dynamic_cast<const Behaviour*>(&c); b && !b->enabled()) out["enabled"] = false;
    const std::vector<Json>& defaults = Defaults(type);
    const void* self = type.fromObject(&c);
    for (size_t i = 0; i < type.fields.size(); ++i) {
        Json value = type.fields[i].write(self, writer);
        // Compares the written JSON, not the live values: a field that writes 5 both here and on a
        // fresh component is dropped.
        if (i < defaults.size() && value == defaults[i]) continue;
        out[type.fields[i].name] = std::move(value);
    }
    return out;
}

Json ObjectDocument(const GameObject& o, TreeWriter& writer) {
    // The values left out below must match the initial values of TemplateNode, which is what the
    // loader starts from. Changing one side alone would make saved objects load differently.
    Json out = Json::object();
    out["name"] = o.name();
    if (o.tag() != "Untagged") out["tag"] = o.tag();
    if (o.layer() != 0) out["layer"] = o.layer();
    if (!o.activeSelf()) out["active"] = false;
    const Transform& t = *o.transform();
    if (t.localPosition() != glm::vec3(0.0f)) out["position"] = Vec3(t.localPosition());
    Json euler = WriteEuler(t.localRotation());
    // JSON numbers compare by value, so written angles of 0.0 equal these integers.
    if (euler != Json::array({0, 0, 0})) out["rotation"] = euler;
    if (t.localScale() != glm::vec3(1.0f)) out["scale"] = Vec3(t.localScale());
    Json components = Json::array();
    for (const auto& c : o.components()) {
        // The transform is already written as position, rotation and scale.
        if (c.get() == o.transform() || c->IsDestroyed()) continue;
        const ClassType* type = TypeRegistry::Instance().TypeOf(*c);
        if (!type) {
            WarnUnregistered(*c);
            continue;
        }
        components.push_back(ComponentDocument(*c, *type, writer));
    }
    if (!components.empty()) out["components"] = std::move(components);
    return out;
}

}  // namespace

std::shared_ptr<Template> Snapshot(GameObject& root) {
    auto snapshot = std::make_shared<Template>();
    TreeWriter writer(snapshot.get(), nullptr);
    writer.Collect(root);
    // Each id is the node's index as text, "0" for the root. The writer puts it into references
    // and the template maps it back to the node.
    for (size_t i = 0; i < writer.order.size(); ++i) {
        writer.ids.push_back(std::to_string(i));
        snapshot->ids[writer.ids.back()] = static_cast<int>(i);
    }
    const SharedText fileText =
        std::make_shared<const std::string>("(copy of '" + root.name() + "')");
    for (GameObject* o : writer.order) {
        // The root gets -1 even if it hangs under a live parent. Every other parent was collected
        // earlier, so its index is lower than the child's.
        int parent = o == &root ? -1 : writer.IndexOf(o->parent());
        TemplateNode node = NodeOf(*o, parent);
        for (const auto& c : o->components()) {
            if (c.get() == o->transform() || c->IsDestroyed()) continue;
            const ClassType* type = TypeRegistry::Instance().TypeOf(*c);
            if (!type || !type->add) {
                WarnUnregistered(*c);
                continue;
            }
            TemplateComponent tc{type, true, {}, nullptr};
            if (auto* b = dynamic_cast<const Behaviour*>(c.get())) tc.enabled = b->enabled();
            const void* self = type->fromObject(c.get());
            // Each value points at the FieldInfo inside the registered type, so the type must
            // outlive the snapshot.
            for (const FieldInfo& f : type->fields)
                tc.values.push_back({&f, std::make_shared<const Json>(f.write(self, writer)),
                                     fileText, std::make_shared<const std::string>("/" + f.name),
                                     false});
            node.components.push_back(std::move(tc));
        }
        snapshot->nodes.push_back(std::move(node));
    }
    // Not sealed here, so Roots, Depth and SlotCount walk the nodes on each call until someone
    // calls Seal.
    return snapshot;
}

Json SaveDocument(const std::vector<GameObject*>& roots, TemplateKind kind,
                  std::vector<Error>& errors) {
    TreeWriter writer(nullptr, &errors);
    // No root may lie under another one, or its subtree would be collected twice.
    for (GameObject* root : roots)
        writer.Collect(*root);
    // Ids read like the objects they name; a repeated name gets its position appended.
    std::unordered_map<std::string, int> nameCount;
    for (GameObject* o : writer.order)
        ++nameCount[o->name()];
    for (size_t i = 0; i < writer.order.size(); ++i) {
        const std::string& name = writer.order[i]->name();
        // Objects named Lamp, Lamp and Door get the ids "Lamp#0", "Lamp#1" and "Door". A slash
        // also forces the number, because the loader uses it to join an instance's id to the ids
        // inside; an empty name at position 3 becomes "#3".
        bool plain = nameCount[name] == 1 && name.find('/') == std::string::npos && !name.empty();
        writer.ids.push_back(plain ? name : name + "#" + std::to_string(i));
    }
    std::vector<Json> flat;
    for (GameObject* o : writer.order)
        flat.push_back(ObjectDocument(*o, writer));
    // Waits until all objects are written, since a later object may refer to an earlier one. Only
    // objects that were referred to get an id in the file.
    for (int node : writer.referenced) {
        Json& doc = flat[node];
        // The JSON type keeps insertion order, so starting from the id puts it ahead of the other
        // keys.
        Json withId = {{"id", writer.ids[node]}};
        withId.update(doc);
        doc = std::move(withId);
    }
    // Children join their parents last to first, so every subtree is complete when moved.
    for (size_t i = writer.order.size(); i-- > 0;) {
        int parent = writer.IndexOf(writer.order[i]->parent());
        if (parent < 0) continue;
        Json& children = flat[parent]["children"];
        if (children.is_null()) children = Json::array();
        // Going backwards and inserting at the front restores the sibling order: of children 1 and
        // 3, 3 goes in first and 1 then lands before it.
        children.insert(children.begin(), std::move(flat[i]));
    }
    Json objects = Json::array();
    for (size_t i = 0; i < writer.order.size(); ++i)
        if (writer.IndexOf(writer.order[i]->parent()) < 0) objects.push_back(std::move(flat[i]));
    return {{"kind", kind == TemplateKind::Scene ? "scene" : "template"}, {"objects", objects}};
}

Json SaveScene(const Scene& scene, std::vector<Error>& errors) {
    std::vector<GameObject*> roots;
    for (const auto& root : scene.roots())
        roots.push_back(root.get());
    return SaveDocument(roots, TemplateKind::Scene, errors);
}

}  // namespace engine::content
