// GameTestPanelOpener: opens and closes the test panel in the running game, by the F1 key or
// by holding the pointer (mouse or a finger) on the level label for a second.
//
// The panel is for developers: in a release build (NDEBUG) it opens only when the game
// settings' testPanelEnabled is on, which --dev switches on; otherwise the key and the press
// do nothing and an open panel is closed. Times are real seconds, so a game paused from the
// panel's own speed slider can still close it. A press that moves further than 4% of the
// screen's shorter side is a drag, not a long press.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "flow/VellmarkConfig.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class GameTestPanelOpener : public engine::Behaviour {
public:
    static constexpr float kLongPressSeconds = 1.0f;
    static constexpr float kSlopFraction = 0.04f;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::RectTransform> pressArea;
    // Filled by the injection container.
    std::shared_ptr<VellmarkConfig> vellmarkConfig;

    // Whether this build, with these settings, offers the panel.
    bool Allowed() const;
    void Toggle();

    void Update() override;

private:
    bool LongPressed();

    bool pressing_ = false;
    bool fired_ = false;
    glm::vec2 pressStart_{0.0f};
    float pressSeconds_ = 0.0f;
};
