// A runtime with a UI system and one portrait canvas, and helpers to build and poke a layout.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(int width = 1080, int height = 1920);

    // A child of `parent` (the canvas when null) with its rectangle set.
    RectTransform* Element(const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                           glm::vec2 pivot, glm::vec2 position, glm::vec2 size,
                           RectTransform* parent = nullptr);
    RectTransform* Centered(const char* name, glm::vec2 position, glm::vec2 size,
                            RectTransform* parent = nullptr) {
        return Element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size, parent);
    }

    void Frame() { runtime.Step(1.0f / 60); }
    void Press(glm::vec2 p) {
        runtime.input().PointerMove(p);
        runtime.input().PointerDown(p);
        Frame();
    }
    void MoveTo(glm::vec2 p) {
        runtime.input().PointerMove(p);
        Frame();
    }
    void Release(glm::vec2 p) {
        runtime.input().PointerMove(p);
        runtime.input().PointerUp(p);
        Frame();
    }
    void Tap(glm::vec2 p) {
        Press(p);
        Release(p);
    }

    Runtime runtime;
    UiSystem* ui = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    RectTransform* root = nullptr;
};

}  // namespace engine
