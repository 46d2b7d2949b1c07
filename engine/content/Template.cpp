/*
 * Finds a component's field value by name and works out the roots, depth and slot count of a node
 * tree, from stored results while the node count equals the one Seal noted and by walking the
 * nodes otherwise.
 */
#include "engine/content/Template.h"

#include <algorithm>

namespace engine::content {

FieldValue* TemplateComponent::FindValue(const std::string& fieldName) {
    for (FieldValue& v : values)
        if (v.field->name == fieldName) return &v;
    return nullptr;
}

std::vector<int> Template::Roots() const {
    if (sealedFor_ == nodes.size()) return roots_;
    std::vector<int> roots;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].parent < 0) roots.push_back(static_cast<int>(i));
    return roots;
}

size_t Template::SlotCount() const {
    if (sealedFor_ == nodes.size()) return slotCount_;
    size_t count = nodes.size();
    for (const TemplateNode& node : nodes)
        count += node.components.size();
    return count;
}

void Template::Seal() {
    // No real node count equals SIZE_MAX, so the three calls below walk the nodes instead of
    // returning older results.
    sealedFor_ = SIZE_MAX;
    roots_ = Roots();
    slotCount_ = SlotCount();
    depth_ = Depth();
    sealedFor_ = nodes.size();
}

int Template::Depth() const {
    if (sealedFor_ == nodes.size()) return depth_;
    std::vector<int> depth(nodes.size(), 1);
    int deepest = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        // The parent's depth is already final because parents come first: a root, its child and
        // its grandchild get 1, 2 and 3.
        if (nodes[i].parent >= 0) depth[i] = depth[nodes[i].parent] + 1;
        deepest = std::max(deepest, depth[i]);
    }
    return deepest;
}

}  // namespace engine::content
