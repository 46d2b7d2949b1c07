/*
 * Builds the runtime, UI system and canvas that layout tests share, and hangs each new element
 * under that canvas or under a given parent. The screen size is set first, so it is in place
 * before anything is laid out.
 */
#include "UiFixture.h"

namespace engine {

UiFixture::UiFixture(int width, int height) {
    runtime.input().SetScreenSize(width, height);
    ui = &runtime.AddSystem<UiSystem>(runtime);
    GameObject* object = GameObject::Create("Canvas");
    root = object->AddComponent<RectTransform>();
    scaler = object->AddComponent<CanvasScaler>();
    canvas = object->AddComponent<Canvas>();
}

RectTransform* UiFixture::Element(const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                  glm::vec2 pivot, glm::vec2 position, glm::vec2 size,
                                  RectTransform* parent) {
    GameObject* object = GameObject::Create(name, (parent ? parent : root)->transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->Set(anchorMin, anchorMax, pivot, position, size);
    return rect;
}

}  // namespace engine
