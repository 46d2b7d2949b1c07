// The marker that rides over a point of the board, and the tap it repeats: the pinned element
// follows its target's screen point at any screen size and shows only while the target is
// there to point at; the tap shrinks about the pivot and back, and stops at rest.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/ScreenPin.h"
#include "ui/TapPulse.h"

using engine::GameObject;

namespace {

// Half the reference resolution: one canvas unit is half a pixel, so an offset left in canvas
// units where pixels were meant shows.
class ScreenPinTest : public engine::UiFixture {
protected:
    ScreenPinTest() : UiFixture(540, 960) {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<engine::Camera>();
        target = GameObject::Create("Target")->transform();
        hand = Element("Hand", {0, 0}, {0, 0}, {0.3f, 1.0f}, {0, 0}, {128, 160});
        image = hand->gameObject()->AddComponent<engine::Image>();
        pin = hand->gameObject()->AddComponent<ScreenPin>();
        pin->target = target;
        pin->offset = {0.0f, -20.0f};
    }
    // Where the pivot belongs: the target's screen point, then 20 canvas units (10 px) down.
    glm::vec2 Expected() const {
        return glm::vec2(camera->WorldToScreenPoint(target->position())) + glm::vec2(0, -10);
    }
    glm::vec2 Pivot() const { return glm::vec2(hand->transform()->position()); }

    engine::Camera* camera = nullptr;
    engine::Transform* target = nullptr;
    engine::RectTransform* hand = nullptr;
    engine::Image* image = nullptr;
    ScreenPin* pin = nullptr;
};

TEST_F(ScreenPinTest, TheElementFollowsItsTargetOnScreen) {
    for (glm::vec3 place : {glm::vec3(0, 0, 0), glm::vec3(2, 3, 0), glm::vec3(-1.5f, -2, 1)}) {
        SCOPED_TRACE(place.x);
        target->SetPosition(place);
        Frame();
        EXPECT_NEAR(Pivot().x, Expected().x, 0.01f);
        EXPECT_NEAR(Pivot().y, Expected().y, 0.01f);
        // The drawn rectangle agrees: its top edge at the pivot, 80 px tall at half scale.
        const engine::UiRect rect = image->ScreenRect();
        EXPECT_NEAR(rect.max.y, Expected().y, 0.01f);
        EXPECT_NEAR(rect.max.y - rect.min.y, 80.0f, 0.01f);
        EXPECT_TRUE(image->isActiveAndEnabled());
    }
    EXPECT_GT(glm::distance(Pivot(), glm::vec2(270, 470)), 50.0f) << "it moved off the centre";
}

TEST_F(ScreenPinTest, TheGraphicShowsOnlyWhileTheTargetIsThereToPointAt) {
    Frame();
    ASSERT_TRUE(image->isActiveAndEnabled());
    target->gameObject()->SetActive(false);
    Frame();
    EXPECT_FALSE(image->isActiveAndEnabled()) << "inactive target";
    EXPECT_TRUE(pin->isActiveAndEnabled()) << "the pin keeps watching";
    target->gameObject()->SetActive(true);
    target->SetPosition({1, 1, 0});
    Frame();
    EXPECT_TRUE(image->isActiveAndEnabled()) << "back again";
    EXPECT_NEAR(Pivot().x, Expected().x, 0.01f);
    target->SetPosition({0, 0, -15});
    Frame();
    EXPECT_FALSE(image->isActiveAndEnabled()) << "behind the camera";
    pin->target.Reset();
    target->SetPosition({0, 0, 0});
    Frame();
    EXPECT_FALSE(image->isActiveAndEnabled()) << "no target";
}

TEST_F(ScreenPinTest, TheTapShrinksAboutThePivotAndBackThenStopsAtRest) {
    auto* tap = hand->gameObject()->AddComponent<TapPulse>();
    tap->SetEnabled(false);
    tap->pressedScale = 0.8f;
    tap->pressSeconds = 0.25f;
    tap->SetEnabled(true);
    Frame();
    const glm::vec2 pivot = Pivot();
    const float rest = image->ScreenRect().max.x - image->ScreenRect().min.x;
    float smallest = rest;
    for (int i = 0; i < 30; ++i) {  // half a second: one press and back
        Frame();
        const engine::UiRect rect = image->ScreenRect();
        smallest = std::min(smallest, rect.max.x - rect.min.x);
        EXPECT_NEAR(glm::distance(Pivot(), pivot), 0.0f, 0.01f) << "frame " << i;
    }
    EXPECT_NEAR(smallest / rest, 0.8f, 0.02f) << "pressed";
    EXPECT_NEAR(hand->transform()->localScale().x, 1.0f, 0.02f) << "back up after the press";
    for (int i = 0; i < 7; ++i)
        Frame();
    EXPECT_LT(hand->transform()->localScale().x, 0.95f) << "and pressing again";
    tap->SetEnabled(false);
    Frame();
    EXPECT_EQ(hand->transform()->localScale(), glm::vec3(1.0f)) << "stopped at rest";
}

}  // namespace
