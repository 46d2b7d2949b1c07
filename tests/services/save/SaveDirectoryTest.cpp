/*
 * Checks how ResolveSaveDirectory picks the save folder from its flag argument, the SAVE_DIR_ENV
 * variable, XDG_DATA_HOME and HOME, in that order, and that it creates the folder. Tests that
 * depend on the environment first set the variables with EnvOverride, then resolve and compare the
 * path, and the old values return when the scope ends. The environment belongs to the whole
 * process, so these tests must not run at the same time in one process.
 */
#include "services/save/SaveDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/services/save/LogCapture.h"
#include "tests/services/save/TempDir.h"

namespace Vellmark::SaveManager {
namespace {

// Sets an environment variable for the length of a test and puts the old value back.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before the change, because setenv or unsetenv may invalidate the
        // pointer getenv returned. If the variable was not set, old_ stays empty and the
        // destructor unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A copy would restore the same variable a second time, perhaps over a later override.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;
    ~EnvOverride() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

// Paths are relative to the test's temporary folder; "" means relative to nothing (as written).
struct DirectoryCase {
    const char* name;
    // In these four fields nullopt means not given or not set, while "" means present but empty.
    std::optional<std::string> flag;
    std::optional<std::string> saveDir;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
};

// Each of the first four rows drops the highest source of the row before, so every source is seen
// to win over the lower ones. The last three leave a source empty and expect the next one to
// decide.
const DirectoryCase DIRECTORY_CASES[] = {
    {"FlagWins", "flag", "env", "xdg", "home", "flag"},
    {"EnvOverXdg", std::nullopt, "env", "xdg", "home", "env"},
    {"XdgOverHome", std::nullopt, std::nullopt, "xdg", "home", "xdg/vellmark"},
    {"HomeLast", std::nullopt, std::nullopt, std::nullopt, "home", "home/.local/share/vellmark"},
    {"EmptyFlagIsNoFlag", "", "env", "xdg", "home", "env"},
    {"EmptyEnvIsUnset", std::nullopt, "", "xdg", "home", "xdg/vellmark"},
    {"EmptyXdgIsUnset", std::nullopt, std::nullopt, "", "home", "home/.local/share/vellmark"},
};

// GoogleTest finds this overload by the argument's type and shows the case's name instead of the
// raw bytes of the struct.
void PrintTo(const DirectoryCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveDirectoryTest : public ::testing::TestWithParam<DirectoryCase> {
protected:
    // Makes a case's relative value absolute under the temporary folder; "" stays "".
    std::optional<std::string> Under(const std::optional<std::string>& value) const {
        // Joining "" to the folder would give a real path, and the cases for empty values would no
        // longer test an empty value.
        if (!value || value->empty()) return value;
        return (dir_ / *value).string();
    }

    Testing::TempDir dir_;
};

TEST_P(SaveDirectoryTest, PicksByPrecedenceAndCreatesTheDirectory) {
    const DirectoryCase& c = GetParam();
    // All three variables are set or unset in every case, so the environment of the machine
    // running the test cannot decide the result.
    EnvOverride saveDir(SAVE_DIR_ENV, Under(c.saveDir));
    EnvOverride xdg("XDG_DATA_HOME", Under(c.xdg));
    EnvOverride home("HOME", Under(c.home));
    Testing::LogCapture log;

    std::filesystem::path resolved = ResolveSaveDirectory(Under(c.flag), log.Sink());

    EXPECT_EQ(resolved, dir_ / c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(resolved));
    EXPECT_EQ(SaveFilePath(resolved), dir_ / c.expected / "save.json");
    EXPECT_EQ(log.All(), "");
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SaveDirectoryTest, ::testing::ValuesIn(DIRECTORY_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveDirectoryFallbackTest, RelativeXdgDataHomeIsIgnored) {
    Testing::TempDir dir;
    EnvOverride saveDir(SAVE_DIR_ENV, std::nullopt);
    EnvOverride xdg("XDG_DATA_HOME", "relative/data");
    EnvOverride home("HOME", dir.Path().string());
    EXPECT_EQ(ResolveSaveDirectory(std::nullopt), dir / ".local/share/vellmark");
}

TEST(SaveDirectoryFallbackTest, ADirectoryThatCannotBeMadeIsLoggedAndStillReturned) {
    Testing::TempDir dir;
    // A regular file in the parent's place makes the creation fail even for root, whom permission
    // bits would not stop.
    Testing::WriteBytes(dir / "file", "not a directory");
    Testing::LogCapture log;
    std::filesystem::path wanted = dir / "file" / "saves";

    EXPECT_EQ(ResolveSaveDirectory(wanted.string(), log.Sink()), wanted);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"cannot create save directory", wanted.string(),
                                          (dir / "file").string() + " is a file, not a folder"}))
        << log.All();
}

}  // namespace
}  // namespace Vellmark::SaveManager
