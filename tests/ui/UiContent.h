// Interface objects built from content files written into a temporary folder, the way scenes
// build them; and two small components to wire callbacks to and from in those files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/CallbackList.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "tests/services/save/TempDir.h"

namespace uitest {

// Counts calls of Count(), a method content can bind by name.
class CallCounter : public engine::Behaviour {
public:
    void Count() { ++calls; }
    int calls = 0;
};

// A listener list content can fill, standing in for a button's onClick.
class ClickSource : public engine::Behaviour {
public:
    engine::content::CallbackList<> onClick;
};

class UiContent {
public:
    UiContent();

    // Writes `text` as the template file `name`, loads it and builds one copy.
    engine::GameObject* Build(const std::string& name, const std::string& text);

    Vellmark::SaveManager::Testing::TempDir dir;
    engine::content::AssetDatabase assets{dir.Path()};
};

// The direct child of `root` named `name`, or null.
engine::GameObject* Find(engine::GameObject* root, const std::string& name);

}  // namespace uitest
