/*
 * Gives each test a fresh canvas and adds elements under it on request. An element stays inactive
 * while its rectangle, optional image and transition are added and the callback configures it.
 * Activation comes last, so the transition wakes with its final settings.
 */
#include "TransitionFixture.h"

#include "engine/ui/Image.h"

namespace uitest {

TransitionFixture::TransitionFixture() {
    runtime.input().SetScreenSize(1080, 1920);
    runtime.AddSystem<engine::UiSystem>(runtime);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    root = canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>();
}

UIObjectTransition* TransitionFixture::Make(glm::vec2 position, glm::vec2 size,
                                            const std::function<void(UIObjectTransition&)>& setup,
                                            bool withImage) {
    engine::GameObject* object = engine::GameObject::Create("Element", root->transform());
    object->SetActive(false);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    if (withImage) object->AddComponent<engine::Image>()->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    auto* transition = object->AddComponent<UIObjectTransition>();
    // An empty function, which is what nullptr becomes, leaves the transition at its defaults.
    if (setup) setup(*transition);
    object->SetActive(true);
    return transition;
}

}  // namespace uitest
