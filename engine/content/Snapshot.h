// Turning live objects back into content: a Template in memory (to copy them) or a file
// document (to save a scene or a template).
//
// Only registered components and their declared fields are kept, as with any copy made by
// an engine; an unregistered component is left out with a warning. Nested template
// instances come back expanded.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/content/Error.h"
#include "engine/content/Template.h"
#include "engine/core/Scene.h"

namespace engine::content {

// References out of the tree are kept as outside references of the snapshot.
std::shared_ptr<Template> Snapshot(GameObject& root);

// A file document of `kind` holding `roots`. Fields at their defaults are left out. A
// reference out of the saved objects, or an asset made in code, is an error.
nlohmann::ordered_json SaveDocument(const std::vector<GameObject*>& roots, TemplateKind kind,
                                    std::vector<Error>& errors);
nlohmann::ordered_json SaveScene(const Scene& scene, std::vector<Error>& errors);

}  // namespace engine::content
