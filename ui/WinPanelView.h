// WinPanelView: the panel shown when a level is won.
//
// Each time it is enabled it raises onEnableEvent, shows one of its success pictures at
// random (engine::Random, so a seeded run repeats) and a quarter of a second of game time
// later starts every confetti system, through the delayed call "PlayConfetti". Empty slots are
// skipped; with no pictures none shows, and the confetti still comes.
#pragma once

#include <vector>

#include "engine/content/CallbackList.h"
#include "engine/core/Ref.h"
#include "ui/ViewBase.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class WinPanelView : public Vellmark::UIViewManager::ViewBase {
public:
    static constexpr float kConfettiDelay = 0.25f;

    void OnEnable() override;

    std::vector<engine::Ref<engine::GameObject>> successEmojis;
    std::vector<engine::Ref<engine::ParticleSystem>> confettiList;
    engine::content::CallbackList<> onEnableEvent;

private:
    void ShowRandomSuccessEmoji();
    void PlayConfetti();

    // Registers PlayConfetti for the delayed call by name; a member may name a private method.
    static const bool methodsRegistered_;
};
