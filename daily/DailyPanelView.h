// DailyPanelView: the daily board's panel, opened from the top bar's Daily button: a bar and a
// caption that follow the making of the board, and the streak of days won. It closes itself
// once the board is played; its close button gives up the making.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "ui/ViewBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Daily {

class DailyPanelView : public Vellmark::UIViewManager::ViewBase {
public:
    // A share of the making, 0 to 1, with its caption.
    void ShowProgress(float share, const std::string& caption);
    void ShowStreak(int32_t days);

    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::Text> streakText;
};

// What the streak line says.
std::string StreakCaption(int32_t days);

}  // namespace Daily
