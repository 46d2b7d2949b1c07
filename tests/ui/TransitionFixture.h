// A portrait 1080 x 1920 canvas with the tween system, where each test builds one element
// carrying a transition, configured while inactive the way content loading does it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/UIObjectTransition.h"

namespace uitest {

constexpr float kDt = 1.0f / 60.0f;

inline int Frames(float seconds) {
    return static_cast<int>(std::lround(seconds / kDt));
}

class TransitionFixture : public ::testing::Test {
protected:
    TransitionFixture();

    // An element at `position` from the canvas centre with a transition set up by `setup`,
    // then activated. With `withImage` it also carries a half-red image.
    UIObjectTransition* Make(glm::vec2 position, glm::vec2 size,
                             const std::function<void(UIObjectTransition&)>& setup,
                             bool withImage = false);

    void Run(float seconds) {
        for (int i = Frames(seconds); i > 0; --i)
            runtime.Step(kDt);
    }

    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    engine::tween::TweenSystem& tweens = runtime.AddSystem<engine::tween::TweenSystem>(runtime);
    engine::RectTransform* root = nullptr;
};

}  // namespace uitest
