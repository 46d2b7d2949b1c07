/*
 * Update first looks up the panel and checks that it is allowed, and reads input only after both
 * pass. LongPressed is a small state machine over the private fields: the button-down frame arms
 * it, later frames add time, and a release or too much movement disarms it.
 */
#include "devtools/GameTestPanelOpener.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

bool GameTestPanelOpener::Allowed() const {
#ifdef NDEBUG
    return vellmarkConfig && vellmarkConfig->testPanelEnabled;
#else
    return true;
#endif
}

void GameTestPanelOpener::Toggle() {
    if (engine::GameObject* p = panel.Get()) p->SetActive(!p->activeSelf());
}

void GameTestPanelOpener::Update() {
    engine::GameObject* p = panel.Get();
    if (!p) return;
    if (!Allowed()) {
        if (p->activeSelf()) p->SetActive(false);
        return;
    }
    const bool key = gameObject()->runtime().input().GetKeyDown(engine::Key::F1);
    // LongPressed must stay on the left: with key first, || would skip it on a frame where F1 goes
    // down, and a press or release in that frame would go untracked.
    if (LongPressed() || key) Toggle();
}

bool GameTestPanelOpener::LongPressed() {
    const engine::Input& input = gameObject()->runtime().input();
    if (!input.GetMouseButton(0)) {
        pressing_ = false;
        return false;
    }
    const glm::vec2 at = input.MousePosition();
    if (input.GetMouseButtonDown(0)) {
        const engine::RectTransform* area = pressArea.Get();
        // A hidden label (the won panel is up) takes no press.
        pressing_ =
            area && area->gameObject()->activeInHierarchy() && area->ScreenRect().Contains(at);
        fired_ = false;
        pressStart_ = at;
        pressSeconds_ = 0.0f;
        return false;
    }
    if (!pressing_ || fired_) return false;
    // On a 1080 by 1920 screen this is 0.04 * 1080 = 43.2 pixels.
    const float slop =
        kSlopFraction * static_cast<float>(std::min(input.ScreenWidth(), input.ScreenHeight()));
    if (glm::distance(at, pressStart_) > slop) {
        pressing_ = false;
        return false;
    }
    pressSeconds_ += gameObject()->runtime().time().unscaledDeltaTime;
    // Once set, fired_ stays set until the next button-down, so one hold toggles the panel once
    // however long it lasts.
    fired_ = pressSeconds_ >= kLongPressSeconds;
    return fired_;
}
