// The font switcher: ids that match whatever their case (the later of two equal ids wins),
// stepping that stops at the ends, the index label, and the lock on re-applying the selection.
#include <gtest/gtest.h>

#include <memory>

#include "devtools/ProjectFontSetter.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::FontAsset;

// Each test drives one setter that has two labels, an index label and the fonts Sans, Serif and
// Mono at positions 0, 1 and 2. It selects by id, steps, or re-applies the selection, then reads
// the font on the labels, the stored id and the index text. Fonts are told apart by pointer, so
// each test compares against the very object placed in the list. The labels start without a font,
// which makes a null pointer the sign that nothing has been applied yet.
std::shared_ptr<FontAsset> Font(const char* file) {
    auto font = std::make_shared<FontAsset>();
    font->file = file;
    return font;
}

class ProjectFontSetterTest : public ::testing::Test {
protected:
    // Runs after all members are initialised, so the runtime and the three fonts already exist
    // when the objects are created and the list is filled.
    ProjectFontSetterTest() {
        setter = engine::GameObject::Create("Fonts")->AddComponent<ProjectFontSetter>();
        for (int i = 0; i < 2; ++i) {
            auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
            setter->textLabelObjects.push_back(engine::Ref<engine::Text>(label));
        }
        index = engine::GameObject::Create("Index")->AddComponent<engine::Text>();
        setter->fontIndexText = engine::Ref<engine::Text>(index);
        setter->allFonts = {{"Sans", sans}, {"Serif", serif}, {"Mono", mono}};
        // Assigned directly, which selects Sans without applying it to the labels.
        setter->selectedFontID = "Sans";
    }
    const engine::TextFont* LabelFont(int i) {
        return setter->textLabelObjects[static_cast<size_t>(i)].Get()->font.get();
    }

    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    std::shared_ptr<FontAsset> sans = Font("sans.ttf"), serif = Font("serif.ttf"),
                               mono = Font("mono.ttf");
    ProjectFontSetter* setter = nullptr;
    engine::Text* index = nullptr;
};

TEST_F(ProjectFontSetterTest, AnIdInAnotherCaseAppliesThatFontAndIsKeptAsPassed) {
    setter->UpdateFontTypeWithID("sERIF");
    EXPECT_EQ(LabelFont(0), serif.get());
    EXPECT_EQ(LabelFont(1), serif.get());
    // The stored id keeps the caller's spelling, not the "Serif" of the entry, so later lookups
    // must ignore case as well.
    EXPECT_EQ(setter->selectedFontID, "sERIF");
    EXPECT_EQ(index->text(), "1");
}

TEST_F(ProjectFontSetterTest, AnUnknownIdWarnsAndChangesNothing) {
    setter->UpdateFontTypeWithID("Comic");
    EXPECT_EQ(LabelFont(0), nullptr);
    EXPECT_EQ(setter->selectedFontID, "Sans");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "There is no font with this id: 'Comic'"));
}

TEST_F(ProjectFontSetterTest, SteppingStopsAtBothEnds) {
    // Already at position 0, so the step goes nowhere but still applies Sans to the labels, which
    // had no font until now.
    setter->PreviousFont();
    EXPECT_EQ(LabelFont(0), sans.get()) << "the first font again";
    EXPECT_EQ(index->text(), "0");
    setter->NextFont();
    setter->NextFont();
    EXPECT_EQ(setter->selectedFontID, "Mono");
    // The two steps before went from 0 to 1 to 2; this one stays at 2 and applies Mono again.
    setter->NextFont();
    EXPECT_EQ(LabelFont(0), mono.get()) << "the last font again";
    EXPECT_EQ(index->text(), "2");
}

TEST_F(ProjectFontSetterTest, TheLaterOfTwoEqualIdsWins) {
    // "serif" now matches positions 1 and 3, and the index text of 3 shows that the later entry
    // was taken.
    setter->allFonts.push_back({"SERIF", mono});
    setter->UpdateFontTypeWithID("serif");
    EXPECT_EQ(LabelFont(0), mono.get());
    EXPECT_EQ(index->text(), "3");
}

// Without an entry for the font in use, Next starts at the first font and Previous stays.
TEST_F(ProjectFontSetterTest, AFontInUseWithoutAnEntry) {
    setter->selectedFontID = "Gone";
    setter->PreviousFont();
    EXPECT_EQ(LabelFont(0), nullptr);
    setter->NextFont();
    EXPECT_EQ(setter->selectedFontID, "Sans");
    // With no entries at all, a step in either direction must leave the stored id as it was.
    setter->allFonts.clear();
    setter->NextFont();
    setter->PreviousFont();
    EXPECT_EQ(setter->selectedFontID, "Sans");
}

TEST_F(ProjectFontSetterTest, TheLockGuardsOnlyTheReapplication) {
    setter->selectedFontID = "Mono";
    // The fixture never sets the lock, so this relies on locked being the default. The other tests
    // run under the same default, which shows that selecting by id and stepping ignore it.
    setter->UpdateFontType();
    EXPECT_EQ(LabelFont(0), nullptr) << "locked";
    setter->fontEditingLockOption = FontLockedEnum::FontEditingUnlocked;
    setter->UpdateFontType();
    EXPECT_EQ(LabelFont(0), mono.get());
}

}  // namespace
