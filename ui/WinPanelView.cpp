/*
 * Runs the win panel's enable sequence: event first, then picture, then delayed confetti.
 */
#include "ui/WinPanelView.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodRegistry.h"
#include "engine/particles/ParticleSystem.h"

// What ENGINE_REGISTER_METHOD expands to, written out: at namespace scope the macro could not
// name a private method.
const bool WinPanelView::methodsRegistered_ = [] {
    // This string has to match the one passed to Invoke below.
    engine::MethodRegistry::Instance().Register<WinPanelView>("PlayConfetti",
                                                              &WinPanelView::PlayConfetti);
    return true;
}();

void WinPanelView::OnEnable() {
    onEnableEvent.Invoke();
    ShowRandomSuccessEmoji();
}

void WinPanelView::ShowRandomSuccessEmoji() {
    // Clears the picture left from an earlier enable, so two never show together.
    for (const engine::Ref<engine::GameObject>& emoji : successEmojis)
        if (emoji) emoji->SetActive(false);
    if (!successEmojis.empty()) {
        // The result is used directly as an index, so the upper bound counts as exclusive: three
        // pictures give 0, 1 or 2.
        int pick = engine::Random::Range(0, static_cast<int>(successEmojis.size()));
        if (engine::GameObject* emoji = successEmojis[static_cast<size_t>(pick)].Get())
            emoji->SetActive(true);
    }
    Invoke("PlayConfetti", kConfettiDelay);
}

void WinPanelView::PlayConfetti() {
    for (const engine::Ref<engine::ParticleSystem>& confetti : confettiList)
        if (confetti) confetti->Play();
}
