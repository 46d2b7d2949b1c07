// The view manager: the order it switches views in, how it matches classes, its first frame
// and its empty slots; and the views' registration with content files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "services/save/SaveManager.h"
#include "tests/ui/UiContent.h"
#include "ui/PanelViews.h"
#include "ui/VellmarkUIButton.h"
#include "ui/ViewManager.h"
#include "ui/VisibilityOptions.h"

using engine::LogLevel;
using engine::Ref;
using Vellmark::UIViewManager::ViewBase;
using Vellmark::UIViewManager::ViewManager;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Writes each call into a shared journal, then does what a plain view does.
class RecordingView : public ViewBase {
public:
    void Show() override {
        // Noted before the base class acts, so the entry precedes whatever the base call sets off.
        // The same order in Hide keeps "hidden" ahead of "OnHidden".
        Note("shown");
        ViewBase::Show();
    }
    void Hide() override {
        Note("hidden");
        ViewBase::Hide();
    }
    // Records the active state at the moment of the call, which shows whether the panel was
    // deactivated before or after this notification.
    void OnHidden() override { Note(gameObject()->activeSelf() ? "OnHidden active" : "OnHidden"); }

    // Must be set before the first Show or Hide, since Note uses it unchecked. The fixture's Make
    // does so right after adding the component.
    std::vector<std::string>* journal = nullptr;

private:
    void Note(const std::string& what) { journal->push_back(gameObject()->name() + " " + what); }
};

// These classes add nothing but a distinct type, which is what the manager matches on. DerivedA
// exists to tell an exact match from one that accepts subclasses.
class ViewA : public RecordingView {};
class ViewB : public RecordingView {};
class ViewC : public RecordingView {};
class DerivedA : public ViewA {};

using Journal = std::vector<std::string>;

class ViewManagerTest : public ::testing::Test {
protected:
    ViewManagerTest() {
        engine::GameObject* object = engine::GameObject::Create("Views");
        object->SetActive(false);  // filled before it wakes, as a scene file does
        manager = object->AddComponent<ViewManager>();
    }

    template <class T>
    T* Make(const std::string& name, bool active = true) {
        engine::GameObject* object = engine::GameObject::Create(name);
        // The state is set before the component is added, so a view meant to start inactive never
        // wakes in between.
        object->SetActive(active);
        T* view = object->AddComponent<T>();
        view->journal = &journal;
        return view;
    }

    // Fills the lists, wakes the manager and runs the first frame, in which initial views are
    // shown. The journal is then cleared so tests see only their own calls, but the log is not, so
    // warnings from startup still count.
    void Start(std::vector<Ref<ViewBase>> views, std::vector<Ref<ViewBase>> initial = {}) {
        manager->views = std::move(views);
        manager->initialView = std::move(initial);
        manager->gameObject()->SetActive(true);
        runtime.Step(kDt);
        journal.clear();
    }

    static bool Active(const ViewBase* view) { return view->gameObject()->activeSelf(); }

    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    ViewManager* manager = nullptr;
    Journal journal;
};

TEST_F(ViewManagerTest, OptionsInterleaveShowsAndHidesInTheOrderOfTheList) {
    auto* a = Make<ViewA>("A");
    auto* b = Make<ViewB>("B", false);
    auto* c = Make<ViewC>("C");
    Start({a, b, c});

    VisibilityOptions options =
        VisibilityOptions::New().Show(TypeList<ViewB>()).Hide(TypeList<ViewA, ViewC>());
    manager->SetVisibilityByOptions(&options);

    // B is shown between the two hides, which means the manager walks its view list once and
    // decides for each view in turn. Handling all shows before all hides would put B first.
    EXPECT_EQ(journal, (Journal{"A hidden", "A OnHidden", "B shown", "C hidden", "C OnHidden"}));
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Active(b));
    EXPECT_FALSE(Active(c));
}

TEST_F(ViewManagerTest, AClassInBothListsIsShownThenHidden) {
    auto* a = Make<ViewA>("A", false);
    Start({a});
    VisibilityOptions options =
        VisibilityOptions::New().Show(TypeList<ViewA>()).Hide(TypeList<ViewA>());
    manager->SetVisibilityByOptions(&options);
    // For one view the show is handled before the hide, so the hide wins and the view ends
    // inactive.
    EXPECT_EQ(journal, (Journal{"A shown", "A hidden", "A OnHidden"}));
    EXPECT_FALSE(Active(a));
}

// Options name exact classes; Show<T>, Hide<T> and GetView<T> take derived classes too.
TEST_F(ViewManagerTest, OptionsMatchExactClassesWhileTheTemplatesTakeDerivedOnes) {
    // Derived comes before A in the list, so a lookup that accepts subclasses meets it first.
    auto* derived = Make<DerivedA>("Derived");
    auto* a = Make<ViewA>("A");
    auto* b = Make<ViewB>("B");
    Start({derived, a, b});

    VisibilityOptions options = VisibilityOptions::New().Hide(TypeList<ViewA>());
    manager->SetVisibilityByOptions(&options);
    // Derived is a ViewA too, but the options compare the exact class and pass it by.
    EXPECT_EQ(journal, (Journal{"A hidden", "A OnHidden"}));

    journal.clear();
    manager->Show<ViewA>();
    // Derived was already active and is shown again, so Show is called regardless of the current
    // state.
    EXPECT_EQ(journal, (Journal{"Derived shown", "A shown"}));
    journal.clear();
    manager->Hide<ViewA>();
    EXPECT_EQ(journal, (Journal{"Derived hidden", "Derived OnHidden", "A hidden", "A OnHidden"}));
    EXPECT_TRUE(Active(b));

    // The first match in list order is returned, even though an exact ViewA stands later in the
    // list.
    EXPECT_EQ(manager->GetView<ViewA>(), derived);
    EXPECT_EQ(manager->GetView<DerivedA>(), derived);
    EXPECT_EQ(manager->GetView<ViewB>(), b);
    EXPECT_EQ(manager->GetView<ViewBase>(), derived);
    EXPECT_EQ(manager->GetView<ViewC>(), nullptr);
}

TEST_F(ViewManagerTest, EmptyOrMissingOptionsChangeNothing) {
    auto* a = Make<ViewA>("A");
    auto* b = Make<ViewB>("B", false);
    Start({a, b});

    VisibilityOptions empty = VisibilityOptions::New();
    manager->SetVisibilityByOptions(&empty);
    EXPECT_TRUE(journal.empty());
    // Options that name no class are a valid request for no change, unlike a null pointer, which
    // is warned about.
    EXPECT_EQ(log->Count(LogLevel::Warning), 0u);

    manager->SetVisibilityByOptions(nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(Active(b));
    EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
    // The warning carries the name of the manager's object, so it can be found in a scene with
    // several managers.
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "'Views'"));
}

TEST_F(ViewManagerTest, TwoViewsOfOneClassAreBothSwitched) {
    auto* first = Make<ViewA>("First", false);
    auto* second = Make<ViewA>("Second", false);
    Start({first, second});

    VisibilityOptions options = VisibilityOptions::New().Show(TypeList<ViewA>());
    manager->SetVisibilityByOptions(&options);
    // The walk does not stop at the first match, and both views follow in list order.
    EXPECT_EQ(journal, (Journal{"First shown", "Second shown"}));
    journal.clear();
    manager->Hide<ViewA>();
    EXPECT_EQ(journal,
              (Journal{"First hidden", "First OnHidden", "Second hidden", "Second OnHidden"}));
}

TEST_F(ViewManagerTest, AViewOutsideTheListIsLeftByOptionsButSwitchedDirectly) {
    auto* listed = Make<ViewA>("Listed");
    auto* outside = Make<ViewC>("Outside", false);
    Start({listed});

    VisibilityOptions options = VisibilityOptions::New().Show(TypeList<ViewC>());
    manager->SetVisibilityByOptions(&options);
    // The template form searches the list as well, so it finds nothing here and leaves the view
    // alone.
    manager->Show<ViewC>();
    EXPECT_EQ(manager->GetView<ViewC>(), nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(Active(outside));

    // Passing the view itself skips the list, so even an unlisted view is switched and gets its
    // OnHidden call.
    manager->Show(*outside);
    EXPECT_TRUE(Active(outside));
    manager->Hide(*outside);
    EXPECT_EQ(journal, (Journal{"Outside shown", "Outside hidden", "Outside OnHidden"}));
}

// Without a transition a hide deactivates the panel at once, so OnHidden sees it inactive.
TEST_F(ViewManagerTest, HidingAViewWithoutTransitionDeactivatesItBeforeOnHidden) {
    auto* a = Make<ViewA>("A");
    Start({a});
    manager->Hide(*a);
    EXPECT_EQ(journal, (Journal{"A hidden", "A OnHidden"}));  // not "OnHidden active"
    EXPECT_FALSE(Active(a));
}

TEST_F(ViewManagerTest, EmptySlotsAreSkippedWithAWarningNamingTheSlot) {
    auto* a = Make<ViewA>("A", false);
    auto* gone = Make<ViewB>("Gone", false);
    auto* c = Make<ViewC>("C", false);
    // The reference is taken while the view still exists. Once its object is destroyed, the slot
    // must count as empty, just like the one that was null from the start.
    Ref<ViewBase> goneRef(gone);
    engine::DestroyImmediate(gone->gameObject());
    Start({a, nullptr, goneRef, c}, {nullptr});
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "ViewManager 'Views': initialView[0] is empty"));

    // Startup has already logged a warning for the empty initial slot. Clearing it lets the count
    // below cover this one call.
    log->Clear();
    VisibilityOptions options = VisibilityOptions::New().Show(TypeList<ViewA, ViewB, ViewC>());
    manager->SetVisibilityByOptions(&options);
    // The two empty slots sit between A and C, so reaching C shows that the walk continues past
    // them.
    EXPECT_EQ(journal, (Journal{"A shown", "C shown"}));
    // One warning for each empty slot, with its index in the list: 1 for the null entry and 2 for
    // the destroyed view. ViewB is named in the options, but no view is left to match it.
    EXPECT_EQ(log->Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "ViewManager 'Views': views[1] is empty"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "ViewManager 'Views': views[2] is empty"));

    journal.clear();
    manager->Hide<ViewBase>();
    EXPECT_EQ(journal, (Journal{"A hidden", "A OnHidden", "C hidden", "C OnHidden"}));
    EXPECT_EQ(manager->GetView<ViewC>(), c);
}

TEST_F(ViewManagerTest, InitialViewsAreShownOnTheFirstFrameInTheirOrder) {
    auto* a = Make<ViewA>("A", false);
    auto* b = Make<ViewB>("B", false);
    // Start is not used here because it would run the first frame and clear the very entries this
    // test looks for.
    manager->views = {a, b};
    manager->initialView = {b, a};
    manager->gameObject()->SetActive(true);
    EXPECT_TRUE(journal.empty());  // not at creation

    runtime.Step(kDt);
    // The order follows initialView, B then A, and not the order of the view list.
    EXPECT_EQ(journal, (Journal{"B shown", "A shown"}));
    EXPECT_TRUE(Active(a) && Active(b));
    runtime.Step(kDt);
    // Still two entries after a second frame, so the initial views are shown once and not on every
    // frame.
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ViewManagerTest, NoInitialViewsShowNothing) {
    auto* a = Make<ViewA>("A", false);
    // Start clears the journal, so the state of the view is what tells whether it was shown.
    Start({a});
    EXPECT_FALSE(Active(a));
    // An empty initial list is allowed and silent; a warning is for a slot that exists but holds
    // nothing.
    EXPECT_EQ(log->Count(LogLevel::Warning), 0u);
}

TEST(VisibilityOptionsTest, ListsStartEmptyAndEachCallReplacesItsOwnList) {
    VisibilityOptions options = VisibilityOptions::New();
    EXPECT_FALSE(options.ViewsToShowContains(typeid(GamePanelView)));
    EXPECT_FALSE(options.ViewsToHideContains(typeid(GamePanelView)));

    // The second Show discards the game and lost panels and keeps only the win panel, while the
    // hide list set in between is untouched. The win panel therefore ends up in both lists.
    VisibilityOptions& chained = options.Show(TypeList<GamePanelView, LostPanelView>())
                                     .Hide(TypeList<WinPanelView>())
                                     .Show(TypeList<WinPanelView>());
    // Each call returns the same object by reference, so a chain changes the original and not a
    // copy.
    EXPECT_EQ(&chained, &options);
    EXPECT_EQ(options.viewsToShow, TypeList<WinPanelView>());
    EXPECT_TRUE(options.ViewsToShowContains(typeid(WinPanelView)));
    EXPECT_FALSE(options.ViewsToShowContains(typeid(GamePanelView)));
    EXPECT_TRUE(options.ViewsToHideContains(typeid(WinPanelView)));
    EXPECT_FALSE(options.ViewsToHideContains(typeid(ViewBase)));  // exact classes only
}

// The interface as a scene file writes it: every view and its fields by name.
TEST(ViewContentTest, ViewsAndTheirFieldsLoadFromAFile) {
    // Capture starts before anything is built, so the error count at the end covers loading as
    // well as the frames that follow.
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    uitest::UiContent content;
    // The root's references point to objects defined further down, so they can be resolved only
    // once the whole template is known. Some name a component and some just the object, and both
    // forms must reach the view. Several panels and icons start in the opposite state to the one
    // expected later, so the checks below cannot pass by accident.
    engine::GameObject* root = content.Build("Interface.json", R"({"kind": "template", "objects": [
      {"id": "root", "name": "Interface", "components": [
        {"type": "ViewManager",
         "views": [{"ref": "game"}, {"ref": "gesture"}, {"ref": "lost"}, {"ref": "won"},
                   {"ref": "settings"}],
         "initialView": [{"ref": "game", "component": "GamePanelView"}, {"ref": "settings"}]}],
       "children": [
        {"id": "game", "name": "Game", "active": false, "components": [{"type": "GamePanelView"}]},
        {"id": "gesture", "name": "Gesture", "active": false,
         "components": [{"type": "GesturePanelView"}]},
        {"id": "lost", "name": "Lost", "components": [{"type": "LostPanelView"}]},
        {"id": "won", "name": "Won", "active": false, "components": [
          {"type": "WinPanelView", "successEmojis": [{"ref": "smile"}], "confettiList": [],
           "onEnableEvent": [{"target": {"ref": "won", "component": "CallCounter"},
                              "method": "Count"}]},
          {"type": "CallCounter"}],
         "children": [{"id": "smile", "name": "Smile", "active": false}]},
        {"id": "settings", "name": "Settings", "active": false, "components": [
          {"type": "SettingsPanelView", "soundOnImg": {"ref": "soundOn"},
           "soundOffImg": {"ref": "soundOff"}, "vibrationOnImg": {"ref": "vibrationOn"},
           "vibrationOffImg": {"ref": "vibrationOff"}}],
         "children": [{"id": "soundOn", "name": "SoundOn", "active": false},
                      {"id": "soundOff", "name": "SoundOff"},
                      {"id": "vibrationOn", "name": "VibrationOn", "active": false},
                      {"id": "vibrationOff", "name": "VibrationOff"}]},
        {"name": "Close", "components": [{"type": "VellmarkUIButton", "button": null,
                                          "playSoundOnClick": false}]}]}]})");
    ASSERT_NE(root, nullptr);
    // The settings panel is still inactive here, so the empty temporary store is in place before
    // its first frame.
    Vellmark::SaveManager::SaveManager::UseStore(content.dir / "save.json");
    auto* manager = root->GetComponent<ViewManager>();
    ASSERT_EQ(manager->views.size(), 5u);
    EXPECT_EQ(manager->GetView<GesturePanelView>(),
              uitest::Find(root, "Gesture")->GetComponent<GesturePanelView>());
    EXPECT_FALSE(uitest::Find(root, "Close")->GetComponent<VellmarkUIButton>()->playSoundOnClick);

    // This frame activates the settings panel, and its own first-frame work is checked after the
    // next step, hence two steps.
    runtime.Step(kDt);  // the first frame shows the initial views
    engine::GameObject* settings = uitest::Find(root, "Settings");
    EXPECT_TRUE(uitest::Find(root, "Game")->activeSelf());
    EXPECT_TRUE(settings->activeSelf());
    runtime.Step(kDt);  // the settings panel's own first frame
    // The file has this icon off and the "VibrationOff" icon on. Both have flipped, so the panel
    // set them itself, and with nothing saved it treats sound and vibration as switched on.
    EXPECT_TRUE(uitest::Find(settings, "SoundOn")->activeSelf());
    EXPECT_FALSE(uitest::Find(settings, "VibrationOff")->activeSelf());

    VisibilityOptions won = VisibilityOptions::New()
                                .Show(TypeList<WinPanelView>())
                                .Hide(TypeList<GamePanelView, LostPanelView>());
    manager->SetVisibilityByOptions(&won);
    engine::GameObject* wonPanel = uitest::Find(root, "Won");
    EXPECT_TRUE(wonPanel->activeSelf());
    // Activating the panel fires its event once, which reaches the counter on the same object
    // through the method name given in the file.
    EXPECT_EQ(wonPanel->GetComponent<uitest::CallCounter>()->calls, 1);
    // The emoji list has a single entry, so whichever way one is picked, it must be this one.
    EXPECT_TRUE(uitest::Find(wonPanel, "Smile")->activeSelf());
    // Lost was active in the file, so this is a real hide and not a state it already had.
    EXPECT_FALSE(uitest::Find(root, "Lost")->activeSelf());
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

}  // namespace
