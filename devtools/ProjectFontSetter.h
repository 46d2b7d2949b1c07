// ProjectFontSetter: tries the project's fonts on a set of labels at once.
//
// The fonts are a list of (id, font asset) entries, stepped through in list order; selecting
// one by id, or the previous or next one, puts it on every listed label and shows its list
// position on fontIndexText, if there is one. Ids match whatever their case, and of several
// entries with one id the last wins. Stepping stops at both ends of the list. The lock only
// guards UpdateFontType(), the re-application of the stored selection.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/FontAsset.h"

namespace engine {
class Text;
}

struct VellmarkFont {
    std::string fontID;
    std::shared_ptr<engine::FontAsset> fontAsset;
};

enum class FontLockedEnum { FontEditingLocked = 0, FontEditingUnlocked = 1 };

class ProjectFontSetter : public engine::Behaviour {
public:
    std::string selectedFontID;
    std::vector<VellmarkFont> allFonts;
    std::vector<engine::Ref<engine::Text>> textLabelObjects;
    FontLockedEnum fontEditingLockOption = FontLockedEnum::FontEditingLocked;
    engine::Ref<engine::Text> fontIndexText;

    void UpdateFontType();
    void UpdateFontTypeWithID(const std::string& fontID);
    void PreviousFont();
    void NextFont();
    std::shared_ptr<engine::FontAsset> GetFontWithID(const std::string& fontID) const;
    int GetCurrentFontConfigIndex() const;

private:
    void StepTo(int position);
};
