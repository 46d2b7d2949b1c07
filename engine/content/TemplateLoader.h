// Reading a template or scene document into a checked Template: nested instances expanded,
// overrides applied, every value read once against stand-ins of its components.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/Error.h"
#include "engine/content/Template.h"

namespace engine::content {

class AssetDatabase;

std::shared_ptr<Template> LoadTemplateDocument(const nlohmann::ordered_json& doc,
                                               const std::string& file, TemplateKind kind,
                                               AssetDatabase& assets, std::vector<Error>& errors);

}  // namespace engine::content
