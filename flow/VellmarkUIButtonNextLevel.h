// VellmarkUIButtonNextLevel: the won panel's button that starts the next level (already chosen
// when the last one was won) and puts the interface back to its playing panels.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class VellmarkUIButtonNextLevel : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;
    void TaskOnClick();

    engine::Ref<engine::Button> button;
};
