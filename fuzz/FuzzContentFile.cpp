// The content loader on one file: the input is a scene, template, asset or build-list file in a
// copy of the shipped content (so it can name the real templates and assets), loaded as its
// kind says; a scene or template that loads is then built, inactive (no game code runs), and
// destroyed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneFiles.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "fuzz/common/FuzzContent.h"

namespace {

using namespace engine::content;

void BuildAndDestroy(const Template& source) {
    std::vector<Error> errors;
    for (engine::GameObject* root : BuildInactive(source, nullptr, errors))
        engine::DestroyImmediate(root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Runtime runtime;
    const fuzzing::FuzzContent& content = fuzzing::FuzzContent::Get();
    const std::string file = "fuzz/Input.json";
    content.Write(file, data, size);
    AssetDatabase assets(content.root());
    std::vector<Error> errors;
    nlohmann::ordered_json doc;
    if (!assets.ReadDocument(file, doc, errors)) return 0;
    if (DocumentKind(doc) == "build") {
        LoadBuildList(assets, file, errors);
        return 0;
    }
    if (auto loaded = std::dynamic_pointer_cast<Template>(assets.Load(file, errors)))
        BuildAndDestroy(*loaded);
    return 0;
}
