// A copy of the shipped content in a temporary folder of the running test's own, for tests
// that change a level list or a setting, or keep a save file beside it; removed at the end.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vellmark::testing {

class ShippedContentCopy {
public:
    explicit ShippedContentCopy(const std::string& prefix) {
        const auto* test = ::testing::UnitTest::GetInstance();
        std::string name = test->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');  // a parameterised test's name
        root_ = std::filesystem::temp_directory_path() /
                ("vellmark-" + prefix + "-" + std::to_string(test->random_seed()) + "-" + name);
        std::filesystem::remove_all(root_);
        const char* fromEnv = std::getenv("GAME_CONTENT_DIR");
        std::filesystem::copy(fromEnv ? fromEnv : GAME_CONTENT_DIR, root_,
                              std::filesystem::copy_options::recursive);
    }
    ~ShippedContentCopy() { std::filesystem::remove_all(root_); }
    ShippedContentCopy(const ShippedContentCopy&) = delete;
    ShippedContentCopy& operator=(const ShippedContentCopy&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void Write(const std::string& path, const std::string& text) const {
        std::ofstream(root_ / path) << text;
    }
    // A level list of these shipped levels ("Level01", ...), looping back to the first, with
    // a remote record that keeps that loop point.
    void WriteLevelList(const std::vector<std::string>& levels) const {
        std::string list;
        for (const std::string& level : levels)
            list += (list.empty() ? "" : ", ") + std::string(R"({"asset": "levels/data/)") + level +
                    R"(.json"})";
        Write("levels/levels.json",
              R"({"kind": "asset", "type": "LevelConfig", "levelNoToLoopFrom": 1, )"
              R"("LevelSOList": [)" +
                  list + "]}");
        Write("remote-config.json", R"({"level_config": {"levelToLoopFrom": 1}})");
    }

private:
    std::filesystem::path root_;
};

}  // namespace vellmark::testing
