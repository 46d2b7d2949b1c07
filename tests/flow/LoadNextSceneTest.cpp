// The boot and loading scenes' loader on scenes made in code: the steps of the background
// mode and what they show, the simulated load, the immediate mode, the first-open record in
// a save store of the test's own, a failed load shown instead of waited for; and the
// loading overlay that only animates its bar.
#include <gtest/gtest.h>

#include <ostream>

#include "core/Keys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/LoadNextScene.h"
#include "flow/LoadingController.h"
#include "services/save/SaveManager.h"
#include "tests/services/sdk/ScratchDir.h"

namespace {

using engine::GameObject;
using engine::Ref;
using LoadMode = LoadNextScene::LoadMode;
using Vellmark::SaveManager::SaveManager;

constexpr float kFrame = 1.0f / 60.0f;

// A preparation that takes a few frames and then fails, as a broken scene file does.
class FailingPreparation final : public engine::ScenePreparation {
public:
    bool Advance(std::chrono::steady_clock::time_point) override {
        progress_ += 0.25f;
        if (progress_ >= 0.5f) error_ = "scenes/Next.json: /objects/0: unknown type 'Nope'";
        return !error_.empty();
    }
    float Progress() const override { return progress_; }
    const std::string& Error() const override { return error_; }
    void Activate() override {}

private:
    float progress_ = 0.0f;
    std::string error_;
};

class SaveFolder {
public:
    SaveFolder() { SaveManager::UseStore(dir_ / "save.json"); }
    ~SaveFolder() { SaveManager::UseScratchStore(); }

private:
    Vellmark::Sdk::Testing::ScratchDir dir_;
};

// Build index 0 holds the loader; its bar and label sit on an object kept across loads, so
// what they show can be read after the switch.
class LoadNextSceneTest : public ::testing::Test {
protected:
    struct Options {
        LoadMode mode = LoadMode::LoadNextSceneAsync;
        bool withBar = true;
        bool enabled = true;
        bool nextScene = true;
        engine::SceneManager::Preparer prepare;
    };

    void Boot(Options options) {
        auto& scenes = runtime.scenes();
        scenes.AddToBuild("Boot", [this, options](engine::Scene&) {
            GameObject* object = GameObject::Create("Boot");
            auto* loader = object->AddComponent<LoadNextScene>();
            loader->loadMode = options.mode;
            if (options.withBar) {
                loader->progressBar = bar.Get();
                loader->progressText = label.Get();
            }
            loader->SetEnabled(options.enabled);
            this->loader = loader;
        });
        if (options.nextScene)
            scenes.AddToBuild(
                "Next", [](engine::Scene&) { GameObject::Create("Next"); }, options.prepare);
        GameObject* canvas = GameObject::Create("Canvas");
        bar = canvas->AddComponent<engine::Image>();
        bar.Get()->SetFillAmount(0.0f);
        label = canvas->AddComponent<engine::Text>();
        label.Get()->SetText("before");
        scenes.KeepAcrossLoads(*canvas);
        scenes.LoadSceneNow(0);
    }
    int ActiveIndex() { return runtime.scenes().GetActiveScene().buildIndex(); }

    SaveFolder save;
    engine::Runtime runtime;
    Ref<LoadNextScene> loader;
    Ref<engine::Image> bar;
    Ref<engine::Text> label;
};

TEST_F(LoadNextSceneTest, AnInstantLoadSwitchesAfterTheTwentiethStepShowingFullFromTheFirst) {
    Boot({});
    std::shared_ptr<engine::AsyncOperation> op;
    int lastStep = 0;
    int frames = 0;
    while (ActiveIndex() == 0 && frames < 600) {
        runtime.Step(kFrame);
        ++frames;
        LoadNextScene* l = loader.Get();
        if (!l) break;
        op = l->operation();
        if (l->steps() > lastStep) {
            lastStep = l->steps();
            // The load was ready before the first step: full bar, 100%, but no switch yet.
            EXPECT_EQ(label.Get()->text(), "100%") << "step " << lastStep;
            EXPECT_FLOAT_EQ(bar.Get()->fillAmount(), 1.0f);
            EXPECT_FALSE(op->allowSceneActivation) << "step " << lastStep;
        }
    }
    // The twentieth step allowed the switch and the same frame's end made it.
    EXPECT_EQ(lastStep, 19);
    EXPECT_EQ(ActiveIndex(), 1);
    ASSERT_TRUE(op);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_GE(frames, 60);  // 20 waits of 50 ms at 60 frames a second
}

TEST_F(LoadNextSceneTest, FakeLoadTakesFortyOneStepsAndEndsAtOneHundredAndTwoPercent) {
    Options options;
    options.enabled = false;
    Boot(options);  // no Start, so no real load: only what FakeLoad does
    LoadNextScene* l = loader.Get();
    ASSERT_NE(l, nullptr);
    l->FakeLoad();
    std::vector<std::string> labels;
    for (int i = 0; i < 400; ++i) {
        runtime.Step(kFrame);
        if (static_cast<int>(labels.size()) < l->steps()) labels.push_back(label.Get()->text());
    }
    EXPECT_EQ(l->steps(), 41);
    ASSERT_EQ(labels.size(), 41u);
    EXPECT_EQ(labels.front(), "2%");  // 2.5 rounds to the even neighbour
    EXPECT_EQ(labels[19], "50%");
    EXPECT_EQ(labels.back(), "102%");
    EXPECT_FLOAT_EQ(bar.Get()->fillAmount(), 1.0f);  // 1.025 shows full
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_EQ(l->operation(), nullptr);
}

TEST_F(LoadNextSceneTest, ImmediateModeSwitchesAtTheFirstFrameAndShowsNothing) {
    Options options;
    options.mode = LoadMode::LoadNextSceneImmediately;
    Boot(options);
    runtime.Step(kFrame);
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(label.Get()->text(), "before");
    EXPECT_FLOAT_EQ(bar.Get()->fillAmount(), 0.0f);
    EXPECT_TRUE(SaveManager::HasKey(Keys::IS_NOT_FIRST_OPEN));
}

TEST_F(LoadNextSceneTest, WithoutABarNeitherBarNorLabelChanges) {
    Options options;
    options.withBar = false;
    Boot(options);
    for (int i = 0; i < 120 && ActiveIndex() == 0; ++i)
        runtime.Step(kFrame);
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(label.Get()->text(), "before");
}

TEST_F(LoadNextSceneTest, FirstOpenIsRecordedOnTheFirstRunOnly) {
    EXPECT_FALSE(SaveManager::HasKey(Keys::IS_NOT_FIRST_OPEN));
    Options options;
    options.mode = LoadMode::LoadNextSceneImmediately;
    Boot(options);
    runtime.Step(kFrame);
    ASSERT_TRUE(SaveManager::HasKey(Keys::IS_NOT_FIRST_OPEN));
    EXPECT_TRUE(SaveManager::LoadValue<bool>(Keys::IS_NOT_FIRST_OPEN, false));

    // A later run finds the key and leaves it as it is (only its presence counts).
    SaveManager::SaveValue(Keys::IS_NOT_FIRST_OPEN, false);
    engine::Runtime second;
    second.scenes().AddToBuild("Boot", [](engine::Scene&) {
        GameObject::Create("Boot")->AddComponent<LoadNextScene>()->loadMode =
            LoadMode::LoadNextSceneImmediately;
    });
    second.scenes().AddToBuild("Next", nullptr);
    second.scenes().LoadSceneNow(0);
    second.Step(kFrame);
    EXPECT_EQ(second.scenes().GetActiveScene().buildIndex(), 1);
    EXPECT_FALSE(SaveManager::LoadValue<bool>(Keys::IS_NOT_FIRST_OPEN, true));
}

struct FailedLoad {
    const char* name;
    bool nextScene;
    const char* shown;
};

void PrintTo(const FailedLoad& c, std::ostream* out) {
    *out << c.name;
}

class LoadNextSceneFailureTest : public LoadNextSceneTest,
                                 public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(LoadNextSceneFailureTest, ShowsTheErrorAndStopsWaiting) {
    Options options;
    options.nextScene = GetParam().nextScene;
    options.prepare = [] { return std::make_unique<FailingPreparation>(); };
    Boot(options);
    for (int i = 0; i < 30; ++i)
        runtime.Step(kFrame);
    LoadNextScene* l = loader.Get();
    ASSERT_NE(l, nullptr);
    int steps = l->steps();
    EXPECT_GE(steps, 1);
    for (int i = 0; i < 120; ++i)
        runtime.Step(kFrame);
    EXPECT_EQ(l->steps(), steps);  // the routine ended
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_NE(label.Get()->text().find(GetParam().shown), std::string::npos) << label.Get()->text();
    EXPECT_EQ(label.Get()->text().rfind("Loading failed", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadNextSceneFailureTest,
                         ::testing::Values(FailedLoad{"BrokenScene", true,
                                                      "scenes/Next.json: /objects/0"},
                                           FailedLoad{"NoNextScene", false, "build index 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadingControllerTest, FillsTheBarOverItsDurationThenHidesThePanel) {
    engine::Runtime runtime;
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    auto* bar = GameObject::Create("Bar", panel->transform())->AddComponent<engine::Image>();
    auto* controller = GameObject::Create("Loading")->AddComponent<LoadingController>();
    controller->loadingBar = bar;
    controller->loadingPanel = panel;
    controller->loadingDuration = 1.0f;
    runtime.Step(kFrame);  // Start
    EXPECT_TRUE(panel->activeSelf());
    float previous = bar->fillAmount();
    EXPECT_LT(previous, 0.01f);
    for (int i = 0; i < 30; ++i) {
        runtime.Step(kFrame);
        EXPECT_GE(bar->fillAmount(), previous);
        previous = bar->fillAmount();
    }
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.05f);  // in-out: half way at half time
    EXPECT_TRUE(panel->activeSelf());
    for (int i = 0; i < 35; ++i)
        runtime.Step(kFrame);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
