// Files that could hang or exhaust the loader: special files, huge files, and work that
// grows with every level of nesting.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "engine/base/Log.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Limits.h"
#include "engine/core/Runtime.h"
#include "tests/engine/content/TestTypes.h"

using namespace engine;
using namespace engine::content;
using contenttest::TempContent;

namespace {

std::string TemplateFile(const std::string& root) {
    return R"({"kind": "template", "objects": [)" + root + "]}";
}

// Runs `load` on a thread. Should it block opening the FIFO at `file` (the fault guarded
// against here), a writer opened on it releases the reader, so the test fails, not hangs.
bool ReturnsWithoutBlocking(const std::function<void()>& load, const std::filesystem::path& file) {
    std::promise<void> done;
    std::future<void> returned = done.get_future();
    std::thread loader([&] {
        load();
        done.set_value();
    });
    bool inTime = returned.wait_for(std::chrono::minutes(2)) == std::future_status::ready;
    if (!inTime) {
        int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
    }
    loader.join();
    return inTime;
}

struct UnreadableCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    const char* message;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

const UnreadableCase kUnreadable[] = {
    {"Fifo", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
     "not a regular file"},
    {"LinkToDevZero", [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
     "leads outside the content folder"},
    {"Directory", [](const auto& file) { std::filesystem::create_directory(file); },
     "not a regular file"},
    // A good template padded past the cap: only the size is wrong with it.
    {"LargerThanTheCap",
     [](const auto& file) {
         std::ofstream(file) << TemplateFile(R"({"name": "T"})") << std::string(kMaxFileBytes, ' ');
     },
     "larger than 16 MiB"},
};

class UnreadableFileTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsAnErrorNamingTheFile) {
    TempContent files;
    std::filesystem::path file = files.root() / "T.json";
    GetParam().make(file);
    AssetDatabase db(files.root());
    std::vector<Error> errors;
    std::shared_ptr<Asset> loaded;
    ASSERT_TRUE(ReturnsWithoutBlocking([&] { loaded = db.Load("T.json", errors); }, file))
        << "loading a FIFO blocked";
    EXPECT_EQ(loaded, nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "T.json");
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos)
        << errors[0].ToString();
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

// B0 does not parse; each Bk names B(k-1) twice. Read again at each mention, B12 would cost
// 4096 reads of B0; remembered as broken, one each.
TEST(LimitsTest, ABrokenTemplateNamedManyTimesIsReadOnce) {
    TempContent files;
    files.Write("B0.json", "{");
    const int levels = 12;
    for (int k = 1; k <= levels; ++k) {
        std::string half = R"({"instance": "B)" + std::to_string(k - 1) + R"(.json"})";
        files.Write("B" + std::to_string(k) + ".json",
                    TemplateFile(R"({"children": [)" + half + ", " + half + "]}"));
    }
    AssetDatabase db(files.root());
    std::vector<Error> errors;
    EXPECT_EQ(db.Load("B12.json", errors), nullptr);
    EXPECT_EQ(db.fileReads(), static_cast<size_t>(levels + 1));
    EXPECT_EQ(errors.front().ToString(),
              "B0.json: line 1, column 2: syntax error while parsing object key - unexpected end "
              "of input; expected string literal");
}

// F39 down to F0 nest too deep, but F20 down to F0 alone does not: refused at depth 20,
// F20 still loads when asked for first.
TEST(LimitsTest, AFileRefusedForLyingTooDeepLoadsFromNearerTheTop) {
    TempContent files;
    files.Write("F0.json", TemplateFile("{}"));
    for (int k = 1; k < 40; ++k)
        files.Write("F" + std::to_string(k) + ".json",
                    TemplateFile(R"({"instance": "F)" + std::to_string(k - 1) + R"(.json"})"));
    AssetDatabase db(files.root());
    std::vector<Error> errors;
    EXPECT_EQ(db.Load("F39.json", errors), nullptr);
    EXPECT_FALSE(errors.empty());
    errors.clear();
    EXPECT_NE(db.Load("F20.json", errors), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
}

// A live tree made in code is not bounded by any file: copying it is.
TEST(LimitsTest, CopyOfATreeNestedPastTheLimitIsRefused) {
    Runtime runtime;
    GameObject* root = GameObject::Create("Root");
    GameObject* leaf = root;
    for (int i = 1; i <= kMaxObjectDepth; ++i)
        leaf = GameObject::Create("Child", leaf->transform());
    ScopedLogCapture log;
    EXPECT_EQ(content::Instantiate(*root), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "a copy holds at most"));
    EXPECT_EQ(runtime.scenes().GetActiveScene().roots().size(), 1u);
}

}  // namespace
