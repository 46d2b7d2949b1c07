// DecodedValues: the field values of one template component, decoded once and shared by
// every copy built with the same overrides, so a board of a thousand equal screws reads each
// screw's numbers, meshes and materials from their text once per run.
//
// A value naming no object ({"ref"} or {"external"} anywhere in it) is read into a loose
// prototype the first time a copy is built and copied from it after that. Nested copies of
// a template share its sets; an override asks for the variant of that value (`With`),
// interned so equal overrides share one set too.
//
// A value naming objects inside its own template leads, in every copy, to the same place
// relative to the copy's node. The first copy reads it from text and records where each
// reference led; the prototype keeps that copy's value. Later copies take the value from the
// prototype and move its references along the record (RefRemap.h), or, for a type that
// cannot be moved so, read the text again and follow the record instead of looking the
// names up. Copies are built on the main thread.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class Component;
struct ObjectAnchor;
}  // namespace engine

namespace engine::content {

class ReadContext;
class TreeReadContext;
struct ClassType;
struct TemplateComponent;

// Where the references of one value led in the first copy: per reference the target node
// relative to the node read, the slot on it (-1 for the object itself), its type, and the
// anchor of the first copy's object there (compared, never followed: the prototype's copy of
// the value keeps it alive while it is used).
struct RefStep {
    int delta = 0;
    int slot = -1;
    const ClassType* type = nullptr;
    const ObjectAnchor* anchor = nullptr;
};
struct RefTrace {
    std::vector<RefStep> steps;
    bool recorded = false;
    bool valid = true;
    bool prototyped = false;  // the prototype holds the first copy's value
};

// Whether `value` holds a {"ref"} or {"external"} anywhere.
bool NamesObjects(const nlohmann::ordered_json& value);

class DecodedValues {
public:
    // The set that `field` written as `value` over this one gives (templates load on any
    // thread, so the lookup is locked).
    std::shared_ptr<DecodedValues> With(const std::string& field,
                                        const nlohmann::ordered_json& value);

    // Sets every value of `component` (whose set this is, on node `node` of the tree `ctx`
    // builds) on `self`, an object of its type. Returns false if a value failed; its error
    // is in `ctx`.
    bool Apply(const TemplateComponent& component, int node, void* self, TreeReadContext& ctx);

private:
    void Decode(const TemplateComponent& component, ReadContext& ctx);

    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<DecodedValues>> variants_;
    std::atomic<bool> decoded_{false};
    std::unique_ptr<Component> prototype_;
    std::vector<bool> copied_;      // per value: taken from the prototype
    std::vector<RefTrace> traces_;  // per value read from text
};

}  // namespace engine::content
