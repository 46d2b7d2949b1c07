/*
 * Looks a font up by id, puts it on the listed labels and remembers the id, from which the list
 * position is worked out again whenever it is needed. Stepping turns that position into a
 * neighbour's id and goes through the same selection by id.
 */
#include "devtools/ProjectFontSetter.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/ui/Text.h"

namespace {

bool SameId(const std::string& a, const std::string& b) {
    // Both end iterators are given, so ids of different lengths compare unequal. The unsigned char
    // casts matter because toupper is undefined for negative values other than EOF.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

void WarnNoFont(const std::string& fontID) {
    engine::Log::Warning("There is no font with this id: '" + fontID + "'");
}

}  // namespace

void ProjectFontSetter::UpdateFontType() {
    if (fontEditingLockOption == FontLockedEnum::FontEditingUnlocked)
        UpdateFontTypeWithID(selectedFontID);
}

std::shared_ptr<engine::FontAsset> ProjectFontSetter::GetFontWithID(
    const std::string& fontID) const {
    std::shared_ptr<engine::FontAsset> found;
    for (const VellmarkFont& entry : allFonts)
        if (SameId(entry.fontID, fontID)) found = entry.fontAsset;
    if (!found) WarnNoFont(fontID);
    return found;
}

int ProjectFontSetter::GetCurrentFontConfigIndex() const {
    int index = -1;
    for (const VellmarkFont& entry : allFonts) {
        if (!SameId(entry.fontID, selectedFontID)) continue;
        // The last matching entry decides, then the first entry identical to it gives the index:
        // for (A, x), (a, y), (A, x) and the selection "a" the result is 0.
        auto first = std::find_if(allFonts.begin(), allFonts.end(), [&](const VellmarkFont& f) {
            return f.fontID == entry.fontID && f.fontAsset == entry.fontAsset;
        });
        index = static_cast<int>(first - allFonts.begin());
    }
    if (index < 0) WarnNoFont(selectedFontID);
    return index;
}

void ProjectFontSetter::UpdateFontTypeWithID(const std::string& fontID) {
    std::shared_ptr<engine::FontAsset> font = GetFontWithID(fontID);
    // An unknown id, or a deciding entry without an asset, leaves labels and selection as they
    // were.
    if (!font) return;
    for (const engine::Ref<engine::Text>& label : textLabelObjects)
        if (engine::Text* text = label.Get()) text->font = font;
    // Set before the index is shown, because GetCurrentFontConfigIndex reads it.
    selectedFontID = fontID;
    if (engine::Text* indexText = fontIndexText.Get())
        indexText->SetText(std::to_string(GetCurrentFontConfigIndex()));
}

void ProjectFontSetter::PreviousFont() {
    const int i = GetCurrentFontConfigIndex();
    StepTo(i - 1 >= 0 ? i - 1 : i);
}

void ProjectFontSetter::NextFont() {
    const int i = GetCurrentFontConfigIndex();
    StepTo(i + 1 < static_cast<int>(allFonts.size()) ? i + 1 : i);
}

// Position -1 (the font in use has no entry) selects nothing.
void ProjectFontSetter::StepTo(int position) {
    if (position < 0 || position >= static_cast<int>(allFonts.size())) return;
    UpdateFontTypeWithID(allFonts[static_cast<size_t>(position)].fontID);
}
