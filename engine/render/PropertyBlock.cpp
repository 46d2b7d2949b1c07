/*
 * Stores named vec4 values in a flat list searched from front to back. Set replaces an existing
 * entry before it considers appending, so a name occurs at most once and the first match is the
 * only one.
 */
#include "engine/render/PropertyBlock.h"

namespace engine::render {

void PropertyBlock::Set(std::string_view name, const glm::vec4& value) {
    for (Entry& e : entries_) {
        if (e.name == name) {
            e.value = value;
            return;
        }
    }
    entries_.push_back({std::string(name), value});
}

// The pointer refers into the list, so it must not be kept across a Set that appends or a Clear.
const PropertyBlock::Entry* PropertyBlock::Find(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

glm::vec4 PropertyBlock::GetVector(std::string_view name, const glm::vec4& fallback) const {
    const Entry* e = Find(name);
    return e ? e->value : fallback;
}

float PropertyBlock::GetFloat(std::string_view name, float fallback) const {
    const Entry* e = Find(name);
    return e ? e->value.x : fallback;
}

void PropertyBlock::CopyFrom(const PropertyBlock& other) {
    // Going through Set overwrites shared names and leaves this block's other properties alone.
    for (const Entry& e : other.entries_)
        Set(e.name, e.value);
}

}  // namespace engine::render
