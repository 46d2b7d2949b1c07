// The headless run's report counts the game time it was asked for, from the game scene on,
// and tells the boot and loading scenes' time apart; and --dev is what lets the keyboard play
// the sound list's keys in a release build, through a reload of the game scene too.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/game/GameApp.h"
#include "app/game/RunModes.h"
#include "app/game/tests/ShippedContentCopy.h"
#include "engine/base/Log.h"
#include "feedback/SFXManager.h"
#include "flow/LevelSession.h"
#include "services/save/SaveManager.h"

namespace vellmark {
namespace {

using Vellmark::SaveManager::SaveManager;

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = std::make_unique<testing::ShippedContentCopy>("headless");
        SaveManager::UseStore(content->root() / "save.json");
    }
    void TearDown() override {
        SaveManager::UseScratchStore();
        content.reset();
    }
    GameOptions Options(std::vector<std::string> args) const {
        args.push_back("--save-dir");
        args.push_back(content->root().string());
        CommandLine line = ParseCommandLine(args, content->root());
        EXPECT_TRUE(line.options) << line.message;
        return *line.options;
    }

    engine::ScopedLogCapture log;
    std::unique_ptr<testing::ShippedContentCopy> content;
};

struct ReportCase {
    const char* seconds;
    int frames;
    const char* counted;
};

TEST_F(HeadlessRunTest, TheReportCountsTheSecondsAskedForAndTheBootApart) {
    for (const ReportCase& c : {ReportCase{"2", 120, "2.00"}, ReportCase{"0.5", 30, "0.50"},
                                ReportCase{"0", 0, "0.00"}}) {
        SCOPED_TRACE(c.seconds);
        ::testing::internal::CaptureStdout();
        const int code = RunHeadless(Options({"--headless", "--seconds", c.seconds}));
        const std::string out = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(code, 0) << out;
        const size_t at = out.find("headless: ");
        ASSERT_NE(at, std::string::npos) << out;
        int frames = -1;
        char counted[16] = {};
        double boot = 0.0;
        ASSERT_EQ(std::sscanf(out.c_str() + at,
                              "headless: %d frames (%15s s of game time after %lf s of boot and "
                              "loading)",
                              &frames, counted, &boot),
                  3)
            << out;
        EXPECT_EQ(frames, c.frames);
        EXPECT_STREQ(counted, c.counted);
        EXPECT_GT(boot, 1.0) << "the loading screen shows for a while";
    }
}

// In a debug build the keys always play; there the switch changes nothing to check.
#ifdef NDEBUG
TEST_F(HeadlessRunTest, OnlyDevLetsTheKeyboardPlayTheSoundKeysAlsoAfterAReload) {
    for (bool dev : {true, false}) {
        SCOPED_TRACE(dev ? "--dev" : "no --dev");
        GameAppSetup setup = SetupFrom(
            Options(dev ? std::vector<std::string>{"--dev"} : std::vector<std::string>{}));
        std::string error;
        auto app = GameApp::Create(std::move(setup), &error);
        ASSERT_TRUE(app) << error;
        auto allowed = [&] {
            auto* sounds = app->runtime().scenes().FindObjectOfType<SFXManager>();
            return sounds && sounds->DebugKeysAllowed();
        };
        EXPECT_EQ(allowed(), dev);
        app->runtime().scenes().LoadScene(LevelSession::kSceneBuildIndex);  // the reload button
        for (int i = 0; i < 3; ++i)
            app->Frame();
        EXPECT_EQ(allowed(), dev);
    }
}
#endif

}  // namespace
}  // namespace vellmark
