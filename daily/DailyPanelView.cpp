/*
 * Writes the making's progress and the streak into the panel's widgets, leaving out a widget whose
 * reference is empty.
 */
#include "daily/DailyPanelView.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Daily {

void DailyPanelView::ShowProgress(float share, const std::string& text) {
    // A share past either end is pinned, so 1.2 fills the bar just as 1 does.
    if (engine::Image* fill = progressFill.Get())
        fill->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
    if (engine::Text* label = caption.Get()) label->SetText(text);
}

void DailyPanelView::ShowStreak(int32_t days) {
    if (engine::Text* label = streakText.Get()) label->SetText(StreakCaption(days));
}

std::string StreakCaption(int32_t days) {
    if (days <= 0) return "No streak yet";
    return "Streak: " + std::to_string(days) + (days == 1 ? " day" : " days");
}

}  // namespace Daily
