// TreeReadContext: reads the field values of a template's nodes, resolving references to
// the nodes' objects and components. Used to check a file (on loose stand-ins) and to build
// a copy (on the objects just made), so both agree on what a reference means.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/content/ReadContext.h"
#include "engine/content/Template.h"

namespace engine::content {

class TreeReadContext final : public ReadContext {
public:
    using AssetResolver = std::function<bool(const std::string& path, const std::string& pointer,
                                             ReadContext& ctx, std::shared_ptr<Asset>& out)>;
    struct Slot {
        const ClassType* type;
        Object* object;
    };
    // Every node's slots in one list: a board of thousands of nodes would otherwise make a
    // list per node. Nodes are added in index order.
    class SlotTable {
    public:
        void Reserve(size_t nodes, size_t slots);
        void BeginNode() { starts_.push_back(static_cast<uint32_t>(slots_.size())); }
        void Add(Slot slot) { slots_.push_back(slot); }  // to the node begun last
        std::span<const Slot> operator[](size_t node) const {
            size_t end = node + 1 < starts_.size() ? starts_[node + 1] : slots_.size();
            return {slots_.data() + starts_[node], end - starts_[node]};
        }

    private:
        std::vector<Slot> slots_;
        std::vector<uint32_t> starts_;
    };

    TreeReadContext(const Template& tree, std::vector<Error>& errors, bool checking,
                    AssetResolver assets);

    // Node i's object (null while checking) and its components, the Transform first.
    std::vector<GameObject*> objects;
    SlotTable components;

    // Makes loose stand-ins for every node's components (checking).
    void MakeStandIns();
    // Reads every value of every component (set `components` first).
    void ReadAll();

    bool ResolveRef(const nlohmann::ordered_json& value, const RefRequest& want,
                    const std::string& pointer, Object*& out) override;
    bool ResolveAsset(const std::string& path, const std::string& pointer,
                      std::shared_ptr<Asset>& out) override;
    bool checking() const override { return checking_; }

    // References read next belong to a value of node `node`: recorded into `trace`, or
    // followed from it once recorded (see DecodedValues.h); null resolves them by name.
    void FollowRefs(int node, RefTrace* trace);
    // Where `step`, recorded from another copy, leads from node `node` of this one: null when
    // nothing of the recorded type is there.
    Object* StepTarget(int node, const RefStep& step) const;

private:
    bool ResolveByName(const nlohmann::ordered_json& value, const RefRequest& want,
                       const std::string& pointer, Object*& out, int& node, int& slot);
    bool ResolveComponent(int node, const nlohmann::ordered_json& value, const RefRequest& want,
                          const std::string& pointer, Object*& out, int& slot);
    Object* Followed(const RefRequest& want);

    const Template& tree_;
    bool checking_;
    AssetResolver assets_;
    std::vector<std::unique_ptr<Component>> standIns_;
    int node_ = -1;
    RefTrace* trace_ = nullptr;
    size_t traceAt_ = 0;
};

}  // namespace engine::content
