/*
 * Turns a parsed template or scene document into a Template. Loader walks the JSON depth first and
 * appends each object before its children; a nested instance is copied in from its loaded template
 * and its overrides are applied at once. Most problems are added to the shared error list while
 * parsing goes on, so one load can report several. If parsing adds no error, Check passes the
 * finished tree to TreeReadContext to have the field values read. A document that adds any error
 * yields null, and one that adds none is sealed and returned.
 */
#include "engine/content/TemplateLoader.h"

#include <set>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Codec.h"
#include "engine/content/Limits.h"
#include "engine/content/TreeReadContext.h"

namespace engine::content {
namespace {

// Reads plain object properties (names, vectors); references have no meaning there.
class PlainContext final : public ReadContext {
public:
    using ReadContext::ReadContext;
    bool ResolveRef(const Json&, const RefRequest&, const std::string& pointer, Object*&) override {
        return Fail(pointer, "a reference is not allowed here");
    }
    bool ResolveAsset(const std::string&, const std::string& pointer,
                      std::shared_ptr<Asset>&) override {
        return Fail(pointer, "an asset is not allowed here");
    }
};

// A new object property needs an entry here and in kInstanceKeys as well as code in Properties, or
// files that use it are rejected.
const std::set<std::string> kObjectKeys = {"id",         "name",     "tag",      "layer",
                                           "active",     "position", "rotation", "scale",
                                           "components", "children"};
// There is no "components" key, since an instance takes its components from the template and
// changes them through "overrides".
const std::set<std::string> kInstanceKeys = {"instance", "id",        "name",     "tag",
                                             "layer",    "active",    "position", "rotation",
                                             "scale",    "overrides", "children"};

// Keeps references inside a nested template pointing at its own copy: with the prefix "left/",
// {"ref": "Door"} becomes {"ref": "left/Door"}. Instance registers the copied ids under the same
// prefix.
void PrefixRefs(Json& value, const std::string& prefix) {
    if (value.is_object()) {
        if (value.contains("ref") && value["ref"].is_string()) {
            value["ref"] = prefix + value["ref"].get<std::string>();
            // The other members of a reference, such as "component" and "index", say which
            // component is meant and need no prefix.
            return;
        }
        for (auto& [key, member] : value.items())
            PrefixRefs(member, prefix);
    } else if (value.is_array()) {
        for (auto& item : value)
            PrefixRefs(item, prefix);
    }
}

class Loader {
public:
    Loader(const std::string& file, AssetDatabase& assets, std::vector<Error>& errors,
           Template& out)
        : file_(file),
          fileText_(std::make_shared<const std::string>(file)),
          assets_(assets),
          errors_(errors),
          out_(out),
          plain_(errors, file) {}

    void Document(const Json& doc, TemplateKind kind) {
        // An unknown key is reported but does not stop the walk, so mistakes further down are
        // found in the same load.
        for (const auto& [key, value] : doc.items())
            if (key != "kind" && key != "objects" && key != "comment")
                Fail("/" + key, "unknown key '" + key + "'");
        if (!doc.contains("objects") || !doc["objects"].is_array()) {
            Fail("/objects", "expected a list of objects");
            return;
        }
        Objects(doc["objects"], "/objects", -1);
        // Instance relies on this: it puts the id, properties and overrides of an instance on the
        // first copied node. A scene may have any number of roots.
        if (kind == TemplateKind::Template && out_.Roots().size() != 1)
            Fail("/objects", "a template holds exactly one root object");
    }

    // Runs only on the finished tree, because a reference may name an object that comes later in
    // the file. Asset paths go through ResolveAsset, so the assets found here are also recorded in
    // the template.
    void Check() {
        TreeReadContext ctx(out_, errors_, true,
                            [this](const std::string& path, const std::string& pointer,
                                   ReadContext& c, std::shared_ptr<Asset>& asset) {
                                return ResolveAsset(path, pointer, c, asset);
                            });
        ctx.MakeStandIns();
        ctx.ReadAll();
    }

private:
    // Room passes this result on as its own refusal, so it has to be false.
    bool Fail(const std::string& pointer, std::string message) {
        return plain_.Fail(pointer, message);
    }

    bool ResolveAsset(const std::string& path, const std::string& pointer, ReadContext& ctx,
                      std::shared_ptr<Asset>& asset) {
        asset = assets_.Load(path, errors_);
        if (!asset) return ctx.Fail(pointer, "asset '" + path + "' could not be loaded");
        // Gives the template a share in the asset, which keeps it alive as long as the template
        // exists.
        out_.assets[path] = asset;
        return true;
    }

    void Objects(const Json& list, const std::string& ptr, int parent) {
        if (!list.is_array()) {
            Fail(ptr, "expected a list of objects");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i)
            ParseObject(list[i], PointerJoin(ptr, i), parent);
    }

    void ParseObject(const Json& j, const std::string& ptr, int parent) {
        if (!j.is_object()) {
            Fail(ptr, "expected an object");
            return;
        }
        if (j.contains("instance")) {
            Instance(j, ptr, parent);
            return;
        }
        for (const auto& [key, value] : j.items())
            if (!kObjectKeys.count(key))
                Fail(PointerJoin(ptr, key), "unknown key '" + key + "' in an object");
        // A refused object is left out together with everything below it.
        if (!Room(1, 1, parent, ptr)) return;
        // An index is kept rather than a reference, because parsing the children appends to
        // `nodes` and may move its elements.
        int index = static_cast<int>(out_.nodes.size());
        out_.nodes.emplace_back();
        out_.nodes[index].parent = parent;
        Properties(j, ptr, index);
        AddId(j, ptr, index);
        if (j.contains("components")) Components(j["components"], ptr + "/components", index);
        // Comes after the node itself was appended, which gives the parents-first order that Depth
        // and FindByPath depend on.
        if (j.contains("children")) Objects(j["children"], ptr + "/children", index);
    }

    // Whether `count` more objects, nesting `depth` deep, fit under `parent` (Limits.h).
    bool Room(size_t count, int depth, int parent, const std::string& ptr) {
        if (out_.nodes.size() + count > kMaxTemplateObjects) {
            // The size error is reported once per file; later objects that do not fit are refused
            // silently.
            if (!overfull_)
                Fail(ptr, "more than " + std::to_string(kMaxTemplateObjects) +
                              " objects, the most one file may hold");
            overfull_ = true;
            return false;
        }
        // Counts the parent and all its ancestors. Under a child of a root `above` is 2, so a
        // single object there needs 3 levels and a template of depth 2 needs 4. With no parent it
        // is 0.
        int above = 0;
        for (int p = parent; p >= 0; p = out_.nodes[p].parent)
            ++above;
        if (above + depth > kMaxObjectDepth)
            return Fail(ptr,
                        "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return true;
    }

    void AddId(const Json& j, const std::string& ptr, int index) {
        if (!j.contains("id")) return;
        if (!j["id"].is_string() || j["id"].get<std::string>().empty()) {
            Fail(ptr + "/id", "expected a non-empty id string");
            return;
        }
        std::string id = j["id"].get<std::string>();
        // A duplicate leaves the first owner of the id in place and is reported.
        if (!out_.ids.emplace(id, index).second)
            Fail(ptr + "/id", "the id '" + id + "' is used twice");
    }

    // name, tag, layer, active, position, rotation, scale
    void Properties(const Json& j, const std::string& ptr, int index) {
        // Only keys that are present change the node. A new object keeps the initial values
        // otherwise, and an instance keeps those of its template. The reference stays valid
        // because nothing here appends nodes.
        TemplateNode& node = out_.nodes[index];
        if (j.contains("name"))
            Codec<std::string>::Read(node.name, j["name"], plain_, ptr + "/name");
        if (j.contains("tag")) Codec<std::string>::Read(node.tag, j["tag"], plain_, ptr + "/tag");
        if (j.contains("layer")) {
            // The range is checked only after a successful read, so a value of the wrong kind is
            // not reported a second time as out of range.
            if (Codec<int>::Read(node.layer, j["layer"], plain_, ptr + "/layer") &&
                (node.layer < 0 || node.layer > 31))
                Fail(ptr + "/layer", "a layer lies in 0 to 31");
        }
        if (j.contains("active"))
            Codec<bool>::Read(node.active, j["active"], plain_, ptr + "/active");
        if (j.contains("position"))
            Codec<glm::vec3>::Read(node.position, j["position"], plain_, ptr + "/position");
        if (j.contains("rotation"))
            Codec<glm::quat>::Read(node.rotation, j["rotation"], plain_, ptr + "/rotation");
        if (j.contains("scale"))
            Codec<glm::vec3>::Read(node.scale, j["scale"], plain_, ptr + "/scale");
    }

    void Components(const Json& list, const std::string& ptr, int index) {
        if (!list.is_array()) {
            Fail(ptr, "expected a list of components");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            std::string at = PointerJoin(ptr, i);
            const Json& c = list[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Fail(at, "expected a component {\"type\": \"Name\", ...}");
                // Skips just this component, so the rest of the list is still checked.
                continue;
            }
            std::string name = c["type"].get<std::string>();
            const ClassType* type = TypeRegistry::Instance().Find(name);
            if (!type || type->kind != TypeKind::Component) {
                Fail(at + "/type", "unknown component type '" + name + "'");
                continue;
            }
            if (!type->addable || !type->add) {
                Fail(at + "/type", name + " cannot be added from a file");
                continue;
            }
            // Copies of this component made by Instance share the decoded values through this
            // pointer until an override replaces it.
            TemplateComponent tc{type, true, {}, std::make_shared<DecodedValues>()};
            for (const auto& [key, value] : c.items()) {
                if (key == "type") continue;
                std::string fieldAt = PointerJoin(at, key);
                if (key == "enabled") {
                    Codec<bool>::Read(tc.enabled, value, plain_, fieldAt);
                    continue;
                }
                const FieldInfo* field = type->FindField(key);
                if (!field) {
                    Fail(fieldAt, name + " has no field '" + key + "'");
                    continue;
                }
                // The value is stored as written together with its place. Whether it suits the
                // field is found out later, in Check.
                tc.values.push_back(
                    {field, std::make_shared<const Json>(value), fileText_, Text(fieldAt), false});
            }
            out_.nodes[index].components.push_back(std::move(tc));
        }
    }

    void Instance(const Json& j, const std::string& ptr, int parent) {
        for (const auto& [key, value] : j.items())
            if (!kInstanceKeys.count(key))
                Fail(PointerJoin(ptr, key), "unknown key '" + key + "' in an instance");
        if (!j["instance"].is_string()) {
            Fail(ptr + "/instance", "expected a template path");
            return;
        }
        std::string path = j["instance"].get<std::string>();
        std::shared_ptr<Template> nested = assets_.Load<Template>(path, errors_);
        if (!nested) {
            Fail(ptr + "/instance", "template '" + path + "' could not be loaded");
            return;
        }
        if (nested->kind != TemplateKind::Template) {
            Fail(ptr + "/instance", "'" + path + "' is a scene, not a template");
            return;
        }
        // Counts the whole nested tree at once, so an instance is copied completely or not at all.
        if (!Room(nested->nodes.size(), nested->Depth(), parent, ptr + "/instance")) return;
        // An instance with the id "left" gets the prefix "left/". Those without an id get "~0/",
        // "~1/" and so on, which keeps the inner ids of two unnamed instances apart.
        std::string prefix =
            j.contains("id") && j["id"].is_string()
                ? j["id"].get<std::string>() + "/"
                : std::string("~").append(std::to_string(autoPrefix_++)).append("/");
        int offset = static_cast<int>(out_.nodes.size());
        for (const TemplateNode& n : nested->nodes) {
            TemplateNode copy = n;
            // Shifts parent indices to where the copies land. With an offset of 5, a nested node
            // whose parent is 0 gets parent 5, while the nested root goes under `parent`.
            copy.parent = n.parent < 0 ? parent : n.parent + offset;
            for (TemplateComponent& c : copy.components)
                for (FieldValue& v : c.values) {
                    if (!NamesObjects(v.value())) continue;  // shared with the template as is
                    // The JSON belongs to the nested template too, so the renaming is done on a
                    // fresh copy.
                    auto renamed = std::make_shared<Json>(v.value());
                    PrefixRefs(*renamed, prefix);
                    v.json = std::move(renamed);
                }
            out_.nodes.push_back(std::move(copy));
        }
        // With the prefix "left/" and an offset of 5, the id "Door" of nested node 2 becomes
        // "left/Door" for node 7.
        for (const auto& [id, node] : nested->ids)
            out_.ids[prefix + id] = node + offset;
        for (const auto& [assetPath, asset] : nested->assets)
            out_.assets[assetPath] = asset;
        // The nested root is node 0, so its copy sits at `offset` and stands for the instance as a
        // whole. Its own properties replace the template's from here on.
        AddId(j, ptr, offset);
        Properties(j, ptr, offset);
        // Applied before the extra children are appended, so override paths reach only objects
        // that come from the template.
        if (j.contains("overrides")) Overrides(j["overrides"], ptr + "/overrides", offset);
        if (j.contains("children")) Objects(j["children"], ptr + "/children", offset);
    }

    // Follows child names from `root`, one level per slash. An empty path gives `root` itself, and
    // a trailing slash makes no difference.
    int FindByPath(int root, const std::string& path, const std::string& ptr) {
        int node = root;
        size_t start = 0;
        while (start < path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            std::string name = path.substr(start, end - start);
            int found = -1;
            // Children have higher indices than their parent, so the search can start right after
            // it. If siblings share a name, the first one is taken.
            for (size_t i = node + 1; i < out_.nodes.size() && found < 0; ++i)
                if (out_.nodes[i].parent == node && out_.nodes[i].name == name)
                    found = static_cast<int>(i);
            if (found < 0) {
                Fail(ptr, "no child '" + name + "' under '" + out_.nodes[node].name + "'");
                return -1;
            }
            node = found;
            start = end + 1;
        }
        return node;
    }

    void Overrides(const Json& overrides, const std::string& ptr, int root) {
        if (!overrides.is_object()) {
            Fail(ptr, "expected an object of \"Child/Path:Type.field\": value");
            return;
        }
        for (const auto& [key, value] : overrides.items()) {
            std::string at = PointerJoin(ptr, key);
            // In "Arm:Light.range" the colon is at 3 and the dot at 9, giving the path "Arm", the
            // type "Light" and the field "range". Taking the last colon allows colons in object
            // names, and looking for the dot only after it allows dots there too.
            size_t colon = key.rfind(':');
            size_t dot = colon == std::string::npos ? colon : key.find('.', colon);
            if (colon == std::string::npos || dot == std::string::npos) {
                Fail(at, "expected a key \"Child/Path:Type.field\"");
                continue;
            }
            int node = FindByPath(root, key.substr(0, colon), at);
            // FindByPath has already reported the missing child.
            if (node < 0) continue;
            Override(node, key.substr(colon + 1, dot - colon - 1), key.substr(dot + 1), value, at);
        }
    }

    void Override(int node, const std::string& typeName, const std::string& fieldName,
                  const Json& value, const std::string& at) {
        static const std::set<std::string> objectProps = {"name", "tag", "layer", "active"};
        static const std::set<std::string> transformProps = {"position", "rotation", "scale"};
        // These two names stand for the node's own properties, which are not in its component
        // list.
        if (typeName == "GameObject" || typeName == "Transform") {
            const auto& allowed = typeName == "GameObject" ? objectProps : transformProps;
            if (!allowed.count(fieldName)) {
                Fail(at, typeName + " has no overridable '" + fieldName + "'");
                return;
            }
            // Wrapping the value as a one-key object sends it through Properties, so checks such
            // as the layer range hold for overrides as well.
            Json one = Json::object();
            one[fieldName] = value;
            // Reported at the override's own place, not at a made-up one.
            size_t before = errors_.size();
            Properties(one, "", node);
            // Only the errors added by this call get the new place; earlier ones keep theirs.
            for (size_t i = before; i < errors_.size(); ++i)
                errors_[i].place = at;
            return;
        }
        for (TemplateComponent& c : out_.nodes[node].components) {
            // The first component with this type name takes the override.
            if (c.type->name != typeName) continue;
            const FieldInfo* field = c.type->FindField(fieldName);
            if (!field) {
                Fail(at, typeName + " has no field '" + fieldName + "'");
                return;
            }
            // Replaces the pointer to the JSON instead of editing what it points to, because the
            // nested template and its other instances may share that JSON.
            if (FieldValue* existing = c.FindValue(fieldName))
                *existing = {field, std::make_shared<const Json>(value), fileText_, Text(at), true};
            else
                c.values.push_back(
                    {field, std::make_shared<const Json>(value), fileText_, Text(at), true});
            // The decoded values shared so far no longer match the changed field, so this
            // component switches to the ones With gives for the override.
            if (c.decoded) c.decoded = c.decoded->With(fieldName, value);
            return;
        }
        Fail(at, "'" + out_.nodes[node].name + "' has no " + typeName);
    }

    static SharedText Text(const std::string& text) {
        return std::make_shared<const std::string>(text);
    }

    std::string file_;
    SharedText fileText_;  // shared by every value read from this file
    AssetDatabase& assets_;
    std::vector<Error>& errors_;
    Template& out_;
    PlainContext plain_;
    int autoPrefix_ = 0;
    bool overfull_ = false;
};

}  // namespace

std::shared_ptr<Template> LoadTemplateDocument(const Json& doc, const std::string& file,
                                               TemplateKind kind, AssetDatabase& assets,
                                               std::vector<Error>& errors) {
    auto out = std::make_shared<Template>();
    out->kind = kind;
    // The list may already hold errors from elsewhere, so success is judged by whether it grew.
    // Errors that loading a nested template or an asset adds to it count as well.
    size_t before = errors.size();
    Loader loader(file, assets, errors, *out);
    loader.Document(doc, kind);
    // Skipped after a parsing error, since the tree may then lack objects that its references
    // name.
    if (errors.size() == before) loader.Check();
    if (errors.size() > before) return nullptr;
    // Comes last because the stored roots, depth and slot count hold only for nodes that no longer
    // change.
    out->Seal();
    return out;
}

}  // namespace engine::content
