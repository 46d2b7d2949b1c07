/*
 * Reads a template's values into components and turns references into object pointers, using two
 * tables indexed by node: `objects` and `components`. Both must be filled before ReadAll, by
 * MakeStandIns for a check or by the caller for a real copy. Field readers get this context,
 * through which they can resolve references and assets. With a trace set by FollowRefs, a first
 * read records where its references led, and later reads repeat those steps, falling back to
 * lookup by id when a step does not fit.
 */
#include "engine/content/TreeReadContext.h"

#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"

namespace engine::content {

// The template is held by reference, so it must outlive this context.
TreeReadContext::TreeReadContext(const Template& tree, std::vector<Error>& errors, bool checking,
                                 AssetResolver assets)
    : ReadContext(errors, tree.path()),
      tree_(tree),
      checking_(checking),
      assets_(std::move(assets)) {}

void TreeReadContext::SlotTable::Reserve(size_t nodes, size_t slots) {
    starts_.reserve(nodes);
    slots_.reserve(slots);
}

// `objects` is filled with nulls, so a reference to a whole object checks out but yields null.
// `standIns_` owns the loose components, and the slots hold raw pointers that stay good as that
// vector grows.
void TreeReadContext::MakeStandIns() {
    const ClassType* transform = TypeRegistry::Instance().Find("Transform");
    objects.assign(tree_.nodes.size(), nullptr);
    components = {};
    for (size_t i = 0; i < tree_.nodes.size(); ++i) {
        standIns_.push_back(transform->makeLoose());
        components.BeginNode();
        components.Add({transform, standIns_.back().get()});
        for (const TemplateComponent& c : tree_.nodes[i].components) {
            Object* standIn = nullptr;
            if (c.type->makeLoose) {
                standIns_.push_back(c.type->makeLoose());
                standIn = standIns_.back().get();
            }
            // Added even when the type cannot be made loose, so that slot numbers keep matching
            // component numbers.
            components.Add({c.type, standIn});
        }
    }
}

void TreeReadContext::ReadAll() {
    for (size_t i = 0; i < tree_.nodes.size(); ++i) {
        const auto& node = tree_.nodes[i];
        for (size_t k = 0; k < node.components.size(); ++k) {
            const TemplateComponent& c = node.components[k];
            // Slot 0 is the Transform, which the template's component list leaves out: component 1
            // of a node sits in slot 2.
            Object* target = components[i][k + 1].object;
            if (!target) continue;
            void* self = c.type->fromObject(target);
            // Decoded values replace the JSON readers only when building; a check reads each value
            // from its text.
            if (c.decoded && !checking_) {
                c.decoded->Apply(c, static_cast<int>(i), self, *this);
                continue;
            }
            for (const FieldValue& v : c.values) {
                // Values of one component may come from different files, so errors are pointed at
                // the right one each time.
                SetFile(v.file);
                v.field->read(self, v.value(), *this, *v.pointer);
            }
        }
    }
}

// Rewinds to the first step. Steps are matched by position alone, so a value must ask for its
// references in the same order as when they were recorded.
void TreeReadContext::FollowRefs(int node, RefTrace* trace) {
    node_ = node;
    trace_ = trace;
    traceAt_ = 0;
}

Object* TreeReadContext::StepTarget(int node, const RefStep& step) const {
    // A negative sum wraps to a huge size_t, so the one test below covers both ends: node 2 with
    // delta -3 gives -1, which is past any table.
    size_t at = static_cast<size_t>(node + step.delta);
    if (at >= objects.size()) return nullptr;
    if (step.slot < 0) return objects[at];
    if (static_cast<size_t>(step.slot) >= components[at].size()) return nullptr;
    const Slot& target = components[at][step.slot];
    // A slot of the recorded type fits as it did in the first copy.
    return target.type == step.type ? target.object : nullptr;
}

// The next recorded target, if it still fits what the field wants.
Object* TreeReadContext::Followed(const RefRequest& want) {
    if (traceAt_ >= trace_->steps.size()) return nullptr;
    // The step is used up even if it turns out not to fit, so the next reference still meets its
    // own step.
    const RefStep& step = trace_->steps[traceAt_++];
    if (step.slot < 0 && !want.wantsGameObject) return nullptr;
    return StepTarget(node_, step);
}

bool TreeReadContext::ResolveRef(const nlohmann::ordered_json& value, const RefRequest& want,
                                 const std::string& pointer, Object*& out) {
    bool following = trace_ && trace_->recorded && trace_->valid;
    // A null target is not an error here; the reference is then resolved by name.
    if (following && (out = Followed(want))) return true;
    int node = -1, slot = -1;
    bool ok = ResolveByName(value, want, pointer, out, node, slot);
    if (trace_ && !trace_->recorded) {
        // Steps are stored relative to the node being read: node 5 naming node 7 records +2, which
        // from node 12 leads to 14. A null result or an outside reference has no such step, and
        // one gap would shift all later positions, so it invalidates the whole trace.
        if (ok && out && node >= 0)
            trace_->steps.push_back({node - node_, slot,
                                     slot < 0 ? nullptr : components[node][slot].type,
                                     out->Anchor().get()});
        else
            trace_->valid = false;
    }
    return ok;
}

bool TreeReadContext::ResolveByName(const nlohmann::ordered_json& value, const RefRequest& want,
                                    const std::string& pointer, Object*& out, int& node,
                                    int& slot) {
    out = nullptr;
    if (value.is_object() && value.size() == 1 && value.contains("external") &&
        value["external"].is_number_integer()) {
        long long k = value["external"].get<long long>();
        if (k < 0 || k >= static_cast<long long>(tree_.externals.size()))
            return Fail(pointer, "unknown outside reference");
        out = tree_.externals[k].Get();
        // An outside object of the wrong kind reads as null and still succeeds; only a bad index
        // is an error.
        if (out && !want.accepts(out)) out = nullptr;
        return true;
    }
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string())
        return Fail(pointer, "expected a reference {\"ref\": \"id\"} or null");
    // Strict on keys, so a misspelt "indx" is reported instead of silently selecting the first
    // component.
    for (const auto& [key, v] : value.items()) {
        if (key != "ref" && key != "component" && key != "index")
            return Fail(PointerJoin(pointer, key), "unknown key '" + key + "' in a reference");
    }
    const std::string& id = value["ref"].get_ref<const std::string&>();
    auto it = tree_.ids.find(id);
    if (it == tree_.ids.end()) return Fail(pointer, "no object with id '" + id + "' in this file");
    node = it->second;
    if (value.contains("component")) return ResolveComponent(node, value, want, pointer, out, slot);
    if (want.wantsGameObject) {
        out = objects[node];
        slot = -1;
        return true;
    }
    // The first fitting slot wins, in slot order, so the Transform is tried before the others.
    for (size_t i = 0; i < components[node].size(); ++i) {
        const Slot& candidate = components[node][i];
        if (candidate.object && want.accepts(candidate.object)) {
            out = candidate.object;
            slot = static_cast<int>(i);
            return true;
        }
    }
    return Fail(pointer, "object '" + id + "' has no component that fits " + want.Describe());
}

bool TreeReadContext::ResolveComponent(int node, const nlohmann::ordered_json& value,
                                       const RefRequest& want, const std::string& pointer,
                                       Object*& out, int& slot) {
    const std::string& id = value["ref"].get_ref<const std::string&>();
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
    for (size_t i = 0; i < components[node].size(); ++i) {
        const Slot& candidate = components[node][i];
        // With an object, anything viewable as the named type counts; without one, only the exact
        // type does.
        bool fits = candidate.object ? type->fromObject(candidate.object) != nullptr
                                     : candidate.type == type;
        // Only fitting slots count down. With index 1, the first fit compares 1 > 0 and is passed
        // over, the second compares 0 > 0 and is taken.
        if (!fits || index-- > 0) continue;
        // The slot is already chosen by name and index, so a mismatch fails rather than trying the
        // next one.
        if (candidate.object && !want.accepts(candidate.object))
            return Fail(pointer, "the " + name + " of '" + id + "' is not " + want.Describe());
        out = candidate.object;
        slot = static_cast<int>(i);
        return true;
    }
    return Fail(pointer, "object '" + id + "' has no " + name +
                             (value.contains("index") ? " at that index" : ""));
}

bool TreeReadContext::ResolveAsset(const std::string& path, const std::string& pointer,
                                   std::shared_ptr<Asset>& out) {
    // Without a resolver, only assets the template already holds can be named; nothing is loaded.
    if (!assets_) {
        auto it = tree_.assets.find(path);
        if (it == tree_.assets.end()) return Fail(pointer, "asset '" + path + "' is not loaded");
        out = it->second;
        return true;
    }
    return assets_(path, pointer, *this, out);
}

}  // namespace engine::content
