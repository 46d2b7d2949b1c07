/*
 * Turns template text into live objects for tests and registers the helper components so that
 * files can name them. Types are registered when a UiContent is constructed, before its first
 * load; Build then writes the file, loads it through the asset database and instantiates the
 * result.
 */
#include "tests/ui/UiContent.h"

#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MethodRegistry.h"
#include "ui/UiTypes.h"

using CallCounter = uitest::CallCounter;
using ClickSource = uitest::ClickSource;

ENGINE_COMPONENT(CallCounter, "CallCounter") {}
ENGINE_COMPONENT(ClickSource, "ClickSource") {
    type.Field("onClick", &ClickSource::onClick);
}
ENGINE_REGISTER_METHOD(CallCounter, Count);

namespace uitest {

UiContent::UiContent() {
    RegisterUiContentTypes();
}

engine::GameObject* UiContent::Build(const std::string& name, const std::string& text) {
    Vellmark::SaveManager::Testing::WriteBytes(dir / name, text);
    std::vector<engine::content::Error> errors;
    auto source = assets.Load<engine::content::Template>(name, errors);
    // Load errors fail the test without stopping it, so callers still have to check for null.
    for (const auto& e : errors)
        ADD_FAILURE() << e.ToString();
    return source ? engine::content::Instantiate(*source) : nullptr;
}

engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    engine::Transform* found = root ? root->transform()->Find(name) : nullptr;
    return found ? found->gameObject() : nullptr;
}

}  // namespace uitest
