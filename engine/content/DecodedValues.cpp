#include "engine/content/DecodedValues.h"

#include "engine/content/ReadContext.h"
#include "engine/content/RefRemap.h"
#include "engine/content/Template.h"
#include "engine/content/TreeReadContext.h"
#include "engine/core/Component.h"

namespace engine::content {
namespace {

// Reads a prototype's values: assets as the copy being built finds them, problems kept
// aside so the copy's own read reports them at their place.
class PrototypeContext final : public ReadContext {
public:
    PrototypeContext(ReadContext& copy, std::vector<Error>& scratch)
        : ReadContext(scratch, copy.file()), copy_(copy) {}
    bool ResolveRef(const nlohmann::ordered_json&, const RefRequest&, const std::string& pointer,
                    Object*&) override {
        return Fail(pointer, "a prototype holds no references");
    }
    bool ResolveAsset(const std::string& path, const std::string& pointer,
                      std::shared_ptr<Asset>& out) override {
        return copy_.ResolveAsset(path, pointer, out);
    }

private:
    ReadContext& copy_;
};

// Moves a value's references from the first copy to the one being built, along its record.
class TraceMap final : public RefMap {
public:
    TraceMap(const RefTrace& trace, const TreeReadContext& ctx, int node)
        : trace_(trace), ctx_(ctx), node_(node) {}
    bool Map(const ObjectAnchor* anchor, Object*& out) const override {
        // References come back in the order they were read, so the next step is nearly
        // always the one; a value naming one object twice finds it further on.
        size_t count = trace_.steps.size();
        for (size_t k = 0; k < count; ++k) {
            const RefStep& step = trace_.steps[(next_ + k) % count];
            if (step.anchor != anchor) continue;
            next_ = (next_ + k + 1) % count;
            out = ctx_.StepTarget(node_, step);
            return out != nullptr;
        }
        return false;
    }

private:
    const RefTrace& trace_;
    const TreeReadContext& ctx_;
    int node_;
    mutable size_t next_ = 0;
};

}  // namespace

bool NamesObjects(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        if (value.contains("ref") || value.contains("external")) return true;
        for (const auto& member : value)
            if (NamesObjects(member)) return true;
    } else if (value.is_array()) {
        for (const auto& item : value)
            if (NamesObjects(item)) return true;
    }
    return false;
}

std::shared_ptr<DecodedValues> DecodedValues::With(const std::string& field,
                                                   const nlohmann::ordered_json& value) {
    std::string key = field + "=" + value.dump();
    std::lock_guard lock(mutex_);
    std::shared_ptr<DecodedValues>& variant = variants_[key];
    if (!variant) variant = std::make_shared<DecodedValues>();
    return variant;
}

void DecodedValues::Decode(const TemplateComponent& component, ReadContext& ctx) {
    const auto& values = component.values;
    copied_.assign(values.size(), false);
    traces_.assign(values.size(), {});
    if (!component.type->makeLoose) return;
    prototype_ = component.type->makeLoose();
    void* self = component.type->fromObject(prototype_.get());
    std::vector<Error> scratch;
    PrototypeContext read(ctx, scratch);
    for (size_t i = 0; i < values.size(); ++i) {
        const FieldValue& v = values[i];
        if (!v.field->copy || NamesObjects(v.value())) continue;
        size_t before = scratch.size();
        copied_[i] = v.field->read(self, v.value(), read, *v.pointer) && scratch.size() == before;
    }
}

bool DecodedValues::Apply(const TemplateComponent& component, int node, void* self,
                          TreeReadContext& ctx) {
    if (!decoded_.load(std::memory_order_acquire)) {
        std::lock_guard lock(mutex_);
        if (!decoded_.load(std::memory_order_relaxed)) Decode(component, ctx);
        decoded_.store(true, std::memory_order_release);
    }
    const auto& values = component.values;
    // Copies of one set hold the same values; anything else reads as written.
    bool shared = copied_.size() == values.size() && prototype_;
    void* source = shared ? component.type->fromObject(prototype_.get()) : nullptr;
    bool ok = true;
    for (size_t i = 0; i < values.size(); ++i) {
        const FieldValue& v = values[i];
        if (shared && copied_[i]) {
            v.field->copy(self, source);
            continue;
        }
        // An override may name objects outside the copy, which no record can follow.
        RefTrace* trace = shared && !v.overridden ? &traces_[i] : nullptr;
        if (trace && trace->prototyped) {
            v.field->copy(self, source);
            if (v.field->remap(self, TraceMap(*trace, ctx, node))) continue;
        }
        ctx.SetFile(v.file);
        ctx.FollowRefs(node, trace);
        bool read = v.field->read(self, v.value(), ctx, *v.pointer);
        ctx.FollowRefs(node, nullptr);
        if (trace && !trace->recorded) {
            trace->recorded = true;
            // The first copy's value, to be moved into later copies.
            if (read && trace->valid && v.field->copy && v.field->remap) {
                v.field->copy(source, self);
                trace->prototyped = true;
            }
        }
        ok = read && ok;
    }
    return ok;
}

}  // namespace engine::content
