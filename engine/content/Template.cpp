#include "engine/content/Template.h"

#include <algorithm>

namespace engine::content {

FieldValue* TemplateComponent::FindValue(const std::string& fieldName) {
    for (FieldValue& v : values)
        if (v.field->name == fieldName) return &v;
    return nullptr;
}

std::vector<int> Template::Roots() const {
    std::vector<int> roots;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].parent < 0) roots.push_back(static_cast<int>(i));
    return roots;
}

int Template::Depth() const {
    std::vector<int> depth(nodes.size(), 1);
    int deepest = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].parent >= 0) depth[i] = depth[nodes[i].parent] + 1;
        deepest = std::max(deepest, depth[i]);
    }
    return deepest;
}

}  // namespace engine::content
