// LoadingController: a loading overlay that only animates its bar over a fixed time and then
// hides itself; it loads nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class LoadingController : public engine::Behaviour {
public:
    // Set in content.
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::GameObject> loadingPanel;
    float loadingDuration = 1.0f;

    void Start() override;
};
