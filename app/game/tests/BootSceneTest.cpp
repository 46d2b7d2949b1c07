// The program's start through the boot and loading scenes on the shipped content: the load's
// progress on the way, the first level on the board at the end, the first-open record, and a
// broken game scene reported with its file and place instead of a start that never ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game/GameApp.h"
#include "app/game/tests/ShippedContentCopy.h"
#include "core/Keys.h"
#include "services/save/SaveManager.h"

namespace vellmark {
namespace {

using Vellmark::SaveManager::SaveManager;

class BootSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = std::make_unique<testing::ShippedContentCopy>("boot");
        SaveManager::UseStore(content->root() / "save.json");
    }
    void TearDown() override {
        app.reset();
        SaveManager::UseScratchStore();
        content.reset();
    }
    std::string Make() {
        GameAppSetup setup;
        setup.content = content->root();
        std::string error;
        app = GameApp::Create(std::move(setup), &error);
        return error;
    }

    std::unique_ptr<testing::ShippedContentCopy> content;
    std::unique_ptr<GameApp> app;
};

TEST_F(BootSceneTest, StartsFromTheBootSceneAndEndsWithTheFirstLevelOnTheBoard) {
    EXPECT_FALSE(SaveManager::HasKey(Keys::IS_NOT_FIRST_OPEN));
    ASSERT_EQ(Make(), "");
    EXPECT_EQ(app->runtime().scenes().GetActiveScene().name(), "Game");
    EXPECT_GT(app->watch().levelsLoaded(), 0);
    EXPECT_GT(app->Board().screwsPinned, 0);
    EXPECT_TRUE(SaveManager::HasKey(Keys::IS_NOT_FIRST_OPEN));

    // The loading scene shows at least its twenty steps of 50 ms.
    EXPECT_GE(app->bootFrames(), 60);
    const std::vector<float>& progress = app->loadProgress();
    ASSERT_FALSE(progress.empty());
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i], progress[i - 1]) << "frame " << i;
    for (size_t i = 0; i + 1 < progress.size(); ++i)
        EXPECT_LE(progress[i], 0.9f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);  // the switch
    // The work showed on the way: something between nothing and ready.
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(),
                            [](float p) { return p > 0.0f && p < 0.9f; }));
}

TEST_F(BootSceneTest, ABrokenGameSceneIsReportedWithItsFileAndPlace) {
    content->Write("scenes/Game.json",
                   R"({"kind": "scene", "objects": [{"name": "X", "components": [)"
                   R"({"type": "NoSuchComponent"}]}]})");
    std::string error = Make();
    EXPECT_EQ(app, nullptr);
    EXPECT_NE(error.find("scenes/Game.json: /objects/0/components/0"), std::string::npos) << error;
}

}  // namespace
}  // namespace vellmark
