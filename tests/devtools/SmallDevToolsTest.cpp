// The folder opener (which folder goes to the desktop's opener, and what is refused) and the
// keyboard haptic test.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devtools/HapticTest.h"
#include "devtools/JumpToDirectory.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "feedback/HapticManager.h"

namespace {

namespace fs = std::filesystem;

// The folder tests replace the component's launch function with a recorder, so no desktop program
// starts and the exact argument list can be compared. Each sets dirPaths and usually
// selectedDirPath, calls JumpToSelectedDir, and then looks at the recorded launches or the
// captured warnings. One test goes past the recorder and calls the real SpawnDetached with
// commands that cannot start. The haptic test stands apart: it steps a runtime with simulated key
// presses and reads the order of effects from the log.
class JumpToDirectoryTest : public ::testing::Test {
protected:
    JumpToDirectoryTest() {
        // A folder of its own: ctest runs the cases side by side, in processes of their own.
        std::string pattern = (fs::temp_directory_path() / "vellmark-jump-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so root can be taken from pattern only
        // afterwards. A failure aborts because the ASSERT macros cannot be used in a constructor.
        if (!::mkdtemp(pattern.data())) std::abort();
        root = pattern;
        fs::create_directories(root / "first");
        fs::create_directories(root / "second");
        jump = engine::GameObject::Create("Jump")->AddComponent<JumpToDirectory>();
        jump->launch = [this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            // Reports success, so the component behaves as though the opener had started.
            return true;
        };
    }
    ~JumpToDirectoryTest() override { fs::remove_all(root); }

    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    fs::path root;
    JumpToDirectory* jump = nullptr;
    std::vector<std::vector<std::string>> launched;
};

TEST_F(JumpToDirectoryTest, TheSelectedFolderGoesToTheOpenerAsOneArgument) {
    jump->dirPaths = {(root / "first").string(), (root / "second").string()};
    jump->selectedDirPath = DirPath::Path2;
    jump->JumpToSelectedDir();
    ASSERT_EQ(launched.size(), 1u);
    // The path is an element of its own in the argument list, with no command line to be split or
    // quoted.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", (root / "second").string()}));
}

// A folder named like an option reaches the opener as a path, not as "-x".
TEST_F(JumpToDirectoryTest, ARelativeFolderGoesAsAnAbsolutePath) {
    fs::create_directories(root / "-x");
    const fs::path before = fs::current_path();
    fs::current_path(root);
    jump->dirPaths = {"-x"};
    // The selection is left at its default, which has to mean the first entry.
    jump->JumpToSelectedDir();
    // The working directory belongs to the whole process. It is restored before the assertions,
    // since a fatal one would return early and leave the process inside the folder the destructor
    // removes.
    fs::current_path(before);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0][1], (root / "-x").string());
}

TEST_F(JumpToDirectoryTest, WhatIsNotAFolderOrNotInTheListOpensNothing) {
    std::ofstream(root / "file.txt") << "x";
    struct Case {
        std::vector<std::string> paths;
        DirPath selected;
        const char* warned;
    };
    // Positions in the warnings count from zero, so Path2 with a single entry is reported as
    // position 1.
    const Case cases[] = {
        {{(root / "missing").string()}, DirPath::Path1, "missing"},
        {{(root / "file.txt").string()}, DirPath::Path1, "file.txt"},
        {{""}, DirPath::Path1, "is not a folder"},
        {{(root / "first").string()}, DirPath::Path2, "no folder at position 1"},
        {{}, DirPath::Path1, "no folder at position 0"},
    };
    for (const Case& c : cases) {
        // Without this, a warning from an earlier case could satisfy a later one. The launches are
        // not cleared, so a single unwanted one fails every case after it too.
        log->Clear();
        jump->dirPaths = c.paths;
        jump->selectedDirPath = c.selected;
        jump->JumpToSelectedDir();
        EXPECT_TRUE(launched.empty()) << c.warned;
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, c.warned)) << c.warned;
    }
}

TEST_F(JumpToDirectoryTest, AnOpenerThatIsNotThereIsReported) {
    // The caller must learn that the program could not be started, even though it is spawned
    // detached; an empty command is refused the same way.
    EXPECT_FALSE(JumpToDirectory::SpawnDetached({"vellmark-no-such-program-anywhere"}));
    EXPECT_FALSE(JumpToDirectory::SpawnDetached({}));
}

TEST(HapticTestKeys, KeysOneAndThreeInOneFramePlayInThatOrder) {
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    engine::GameObject::Create("Haptics")->AddComponent<VellmarkHapticManager::HapticManager>();
    engine::GameObject::Create("Tester")->AddComponent<HapticTest>();
    // A frame passes before the keys go down, so the frame under test is not the components'
    // first.
    runtime.Step(1.0f / 60.0f);
    runtime.input().KeyDown(engine::Key::Num1);
    // Both presses come before the next Step, so they fall into the same frame.
    runtime.input().KeyDown(engine::Key::Num3);
    runtime.Step(1.0f / 60.0f);
    std::vector<std::string> lines;
    for (const engine::LogEntry& e : log->entries)
        if (e.text.rfind("Tester", 0) == 0) lines.push_back(e.text);
    // Comparing the whole list checks the order and also that no further effect was logged.
    EXPECT_EQ(lines, (std::vector<std::string>{"Tester Haptic1", "Tester ContinuousHaptic"}));
}

}  // namespace
