// Finding the game scene's objects by the names its content gives them, for tests that look at
// the screen the way its file describes it.
#pragma once

#include <string>

#include "app/game/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace vellmark::testing {

// The first object of that name in the active scene, active or not; null when there is none.
inline engine::GameObject* FindNamed(GameApp& app, const std::string& name) {
    engine::GameObject* found = nullptr;
    app.runtime().scenes().GetActiveScene().ForEachObject([&](engine::GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

// The text that object's label shows; empty when it has none.
inline std::string TextNamed(GameApp& app, const std::string& name) {
    engine::GameObject* object = FindNamed(app, name);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "";
}

}  // namespace vellmark::testing
