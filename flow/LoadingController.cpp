#include "flow/LoadingController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"

void LoadingController::Start() {
    engine::Image* bar = loadingBar.Get();
    if (bar) bar->SetFillAmount(0.0f);
    if (engine::GameObject* panel = loadingPanel.Get()) panel->SetActive(true);
    if (!bar) return;
    // The tween stops with the bar; the panel is looked up again when it ends.
    engine::Ref<engine::GameObject> panel = loadingPanel;
    engine::tween::FillAmount(bar, 1.0f, loadingDuration)
        .SetEase(engine::tween::Ease::InOutExpo)
        .OnComplete([panel] {
            if (engine::GameObject* p = panel.Get()) p->SetActive(false);
        });
}
