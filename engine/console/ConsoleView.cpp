/*
 * Turns a screen size into the console's layout, and log entries into coloured rows on the
 * overlay. The constructor derives every measure from the text size, and Contains and Draw then
 * work from those stored values. The layout is fixed once built, so a changed screen size needs a
 * new view.
 */
#include "engine/console/ConsoleView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Readable on a phone held at arm's length and on a desktop window alike.
constexpr float kTextFraction = 0.028f;  // of the shorter side
constexpr float kMinTextSize = 11.0f;
constexpr float kLineSpacing = 1.25f;
const glm::vec4 kBackdrop{0.02f, 0.02f, 0.03f, 0.78f};
const glm::vec4 kHint{0.6f, 0.6f, 0.65f, 1.0f};

}  // namespace

ConsoleView::ConsoleView(int screenWidth, int screenHeight) : screenHeight_(screenHeight) {
    float width = static_cast<float>(std::max(screenWidth, 1));
    float height = static_cast<float>(std::max(screenHeight, 1));
    textSize_ = std::max(kMinTextSize, std::round(kTextFraction * std::min(width, height)));
    lineHeight_ = textSize_ * kLineSpacing;
    padding_ = textSize_ * 0.5f;
    backdrop_ = {0.0f, 0.0f, width, std::floor(height * 0.5f)};
    // The bottom row is kept for the hint, so the log does not jump when it shows.
    int fit = static_cast<int>((backdrop_.height - 2.0f * padding_) / lineHeight_);
    rows_ = std::max(1, fit - 1);
}

bool ConsoleView::Contains(glm::vec2 inputPoint) const {
    // Input has its origin at the bottom and the backdrop at the top, so y is flipped first.
    float fromTop = static_cast<float>(screenHeight_) - inputPoint.y;
    return inputPoint.x >= backdrop_.x && inputPoint.x <= backdrop_.x + backdrop_.width &&
           fromTop >= backdrop_.y && fromTop <= backdrop_.y + backdrop_.height;
}

glm::vec4 ConsoleView::ColourOf(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return {0.86f, 0.86f, 0.86f, 1.0f};
        case LogLevel::Warning:
            return {1.0f, 0.85f, 0.25f, 1.0f};
        case LogLevel::Error:
            return {1.0f, 0.36f, 0.32f, 1.0f};
    }
    // Reached by a value outside the enumerators, which is drawn white.
    return glm::vec4(1.0f);
}

glm::vec4 ConsoleView::ColourOf(const LogEntry& entry) {
    if (!entry.colour) return ColourOf(entry.level);
    return {entry.colour->r / 255.0f, entry.colour->g / 255.0f, entry.colour->b / 255.0f, 1.0f};
}

std::string ConsoleView::RowText(const LogEntry& entry) {
    std::string row = std::string("[") + LogLevelName(entry.level) + "] ";
    row += entry.Body();
    // Each entry gets exactly one line height in Draw, so its line breaks become spaces.
    std::replace(row.begin(), row.end(), '\n', ' ');
    return row;
}

void ConsoleView::Draw(DebugOverlay& overlay, std::span<const LogEntry> lines,
                       size_t newerBelow) const {
    overlay.AddRect(backdrop_, kBackdrop);
    float hintTop = backdrop_.y + backdrop_.height - padding_ - lineHeight_;
    // Rows are stacked up from the hint, so a short log leaves its gap at the top. With 12 rows of
    // 37.5 and the hint at 487.5, the first row starts at 37.5.
    float y = hintTop - lineHeight_ * static_cast<float>(lines.size());
    for (const LogEntry& entry : lines) {
        overlay.AddText(RowText(entry), {padding_, y}, textSize_, ColourOf(entry),
                        render::TextAlign::Left);
        y += lineHeight_;
    }
    if (newerBelow == 0) return;
    overlay.AddText(std::to_string(newerBelow) + " newer below", {padding_, hintTop}, textSize_,
                    kHint, render::TextAlign::Left);
}

}  // namespace engine
