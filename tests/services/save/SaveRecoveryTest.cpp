/*
 * Puts damaged, special or leftover files where the save store expects its main file or its last
 * good copy, opens the store, and checks the values served, the files left behind and the log.
 * Recovery happens during construction, so a test sets up the directory first and then calls
 * Open(). The order under test is main file, then last good copy, then defaults, with a refused
 * file renamed to a numbered "damaged" name. Two parameterized suites run their checks over tables
 * of cases, one of file contents and one of filesystem objects, and the plain tests cover
 * combinations and temporary files.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "services/save/DurableFile.h"
#include "services/save/SaveStore.h"
#include "tests/services/save/LogCapture.h"
#include "tests/services/save/TempDir.h"

namespace Vellmark::SaveManager {
namespace {

using Testing::LogCapture;
using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

class SaveRecoveryTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir_ / "save.json"; }
    std::filesystem::path Backup() const { return dir_ / "save.json.bak"; }

    std::unique_ptr<SaveStore> Open() { return std::make_unique<SaveStore>(File(), log_.Sink()); }

    // Two runs of the game: the second one's open leaves {level 7, sound off} as the last good
    // copy, then that run moves on to level 8.
    void PlayTwoRuns() {
        {
            // The inner block ends the first run before the second opens the file, as a real quit
            // would.
            auto store = Open();
            store->Save("currentLevel", 7);
            store->Save("SoundsEnabled", false);
        }
        // Level 8 reaches only the main file. A test that then damages this file and loads 7 has
        // proved that the value came from the last good copy.
        Open()->Save("currentLevel", 8);
        log_.Clear();
    }

    TempDir dir_;
    LogCapture log_;
};

// `name` becomes the test's suffix, so it must be unique and hold only characters GoogleTest
// accepts in a test name.
struct DamageCase {
    const char* name;
    std::string bytes;
};

// A store of `count` values "k0", "k1", ... holding the int 1.
std::string ManyValues(std::size_t count) {
    std::string entries;
    // The comma goes before each entry but the first: a count of 2 gives "k0": {"int": 1}, "k1":
    // {"int": 1}.
    for (std::size_t i = 0; i < count; ++i)
        entries += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": {\"int\": 1}";
    return "{\"version\": 1, \"values\": {" + entries + "}}";
}

// Each entry goes through both tests below. Where an entry has values, they are mostly under the
// key "a", so finding "a" afterwards would mean a refused file was partly loaded. Limits are
// passed by as little as possible: 2147483648 is one more than the largest 32-bit int, and the
// text and count cases exceed their constants by one. The garbage bytes need an explicit length
// because a plain C string would end at the leading NUL.
const DamageCase DAMAGE_CASES[] = {
    {"Garbage", std::string("\x00\xff\x13garbage\x00", 11)},
    {"Empty", ""},
    {"Truncated", "{\n  \"values\": {\n    \"currentLevel\": {\n      \"int\": 3"},
    {"TopLevelArray", "[1, 2, 3]"},
    {"NoValues", "{\"version\": 1}"},
    {"ValuesNotAnObject", "{\"version\": 1, \"values\": [1]}"},
    {"NoVersion", "{\"values\": {}}"},
    {"FutureVersion", "{\"version\": 2, \"values\": {}}"},
    {"UnknownType", "{\"version\": 1, \"values\": {\"a\": {\"long\": 3}}}"},
    {"TwoTypes", "{\"version\": 1, \"values\": {\"a\": {\"int\": 3, \"bool\": true}}}"},
    {"BareValue", "{\"version\": 1, \"values\": {\"a\": 3}}"},
    {"BoolAsNumber", "{\"version\": 1, \"values\": {\"a\": {\"bool\": 1}}}"},
    {"IntTooLarge", "{\"version\": 1, \"values\": {\"a\": {\"int\": 2147483648}}}"},
    {"IntWithFraction", "{\"version\": 1, \"values\": {\"a\": {\"int\": 1.5}}}"},
    {"FloatOutOfRange", "{\"version\": 1, \"values\": {\"a\": {\"float\": 1e39}}}"},
    {"FloatWord", "{\"version\": 1, \"values\": {\"a\": {\"float\": \"lots\"}}}"},
    {"StringAsNumber", "{\"version\": 1, \"values\": {\"a\": {\"string\": 5}}}"},
    {"NestedPastTheLimit", "{\"version\": 1, \"values\": {\"a\": {\"int\": " +
                               std::string(100000, '[') + std::string(100000, ']') + "}}}"},
    {"StringPastTheLimit", "{\"version\": 1, \"values\": {\"a\": {\"string\": \"" +
                               std::string(MAX_TEXT_BYTES + 1, 'x') + "\"}}}"},
    {"KeyPastTheLimit", "{\"version\": 1, \"values\": {\"" + std::string(MAX_TEXT_BYTES + 1, 'k') +
                            "\": {\"int\": 1}}}"},
    {"MoreValuesThanTheLimit", ManyValues(MAX_VALUES + 1)},
    {"LargerThanTheStoreLimit",
     "{\"version\": 1, \"values\": {}}" + std::string(MAX_STORE_BYTES, ' ')},
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failure would dump the
// struct's raw bytes instead of the case name.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedStoreTest : public SaveRecoveryTest,
                         public ::testing::WithParamInterface<DamageCase> {};

// No earlier run exists here, so there is no last good copy to fall back on and the defaults must
// be served.
TEST_P(DamagedStoreTest, IsMovedAsideAndDefaultsAreServed) {
    WriteBytes(File(), GetParam().bytes);
    auto store = Open();

    EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 0), 0);
    EXPECT_FALSE(store->HasKey("a"));
    std::filesystem::path aside = dir_ / "save.json.damaged-1";
    ASSERT_TRUE(std::filesystem::exists(aside));
    // The damaged bytes are kept unchanged, so the player's data could still be examined or
    // rescued.
    EXPECT_EQ(ReadBytes(aside), GetParam().bytes);
    EXPECT_TRUE(log_.Has(LogLevel::Error, {File().string(), "damaged", aside.string()}))
        << log_.All();
    EXPECT_TRUE(log_.Has(LogLevel::Error, {"no last good copy", "default"})) << log_.All();

    // The run goes on with a working store.
    EXPECT_TRUE(store->Save("currentLevel", 2));
    log_.Clear();
    // A second store opened on the same path reads the file itself, so 2 must have reached the
    // disk. The empty log shows that the damage is reported once and not again on later starts.
    EXPECT_EQ(Open()->Load<std::int32_t>("currentLevel", 0), 2);
    EXPECT_EQ(log_.All(), "");
}

TEST_P(DamagedStoreTest, IsRestoredFromTheLastGoodCopy) {
    PlayTwoRuns();
    WriteBytes(File(), GetParam().bytes);
    auto store = Open();

    // 7 is the last good copy's level. 8 was only in the file just overwritten, and 0 would mean
    // the defaults were served.
    EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 0), 7);
    EXPECT_FALSE(store->Load<bool>("SoundsEnabled", true));
    EXPECT_EQ(ReadBytes(dir_ / "save.json.damaged-1"), GetParam().bytes);
    EXPECT_TRUE(log_.Has(LogLevel::Error, {File().string(), "damaged"})) << log_.All();
    EXPECT_TRUE(log_.Has(LogLevel::Warning, {"restored", Backup().string()})) << log_.All();

    // The restored store is a real file again: the next run opens it without complaint.
    store.reset();
    log_.Clear();
    EXPECT_EQ(Open()->Load<std::int32_t>("currentLevel", 0), 7);
    EXPECT_EQ(log_.All(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreTest, ::testing::ValuesIn(DAMAGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Things that are not a store file, put where one is expected. Each must be refused without
// reading it: a FIFO blocked the open forever, /dev/zero was read until memory ran out.
struct SpecialFileCase {
    const char* name;
    // Lambdas without captures convert to this pointer. An ASSERT that fails inside one returns
    // from the lambda only, and the test goes on.
    void (*make)(const std::filesystem::path& file);
    const char* problem;
};

void PrintTo(const SpecialFileCase& c, std::ostream* os) {
    *os << c.name;
}

const SpecialFileCase SPECIAL_FILE_CASES[] = {
    {"Fifo", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
     "not a regular file"},
    {"LinkToDevZero", [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
     "not a regular file"},
    // A good store padded past the cap: only its size is wrong with it.
    {"LargerThanTheCap",
     [](const auto& file) {
         // The JSON is valid and holds "a", so if the size check did not refuse it, HasKey("a")
         // would be true in the tests below.
         WriteBytes(file, "{\"version\": 1, \"values\": {\"a\": {\"int\": 3}}}" +
                              std::string(MAX_READ_BYTES, ' '));
     },
     "larger than 16 MiB"},
};

class SpecialFileTest : public SaveRecoveryTest,
                        public ::testing::WithParamInterface<SpecialFileCase> {
protected:
    // The old file has to go first, because mkfifo and create_symlink fail on a name that exists.
    // Removing a missing file is no error, so this also works before any run.
    void Replace() {
        std::filesystem::remove(File());
        GetParam().make(File());
    }

    // Opens on a thread. Should the open block on a FIFO (the fault guarded against), a writer
    // opened on it releases the reader, so the test fails instead of hanging.
    std::unique_ptr<SaveStore> OpenWithoutBlocking() {
        std::unique_ptr<SaveStore> store;
        std::promise<void> done;
        std::future<void> opened = done.get_future();
        std::thread opener([&] {
            store = Open();
            done.set_value();
        });
        // The wait is long so that a slow machine is not mistaken for a blocked open.
        if (opened.wait_for(std::chrono::minutes(2)) != std::future_status::ready) {
            ADD_FAILURE() << "opening the store blocked";
            // O_NONBLOCK keeps this open from waiting in its turn: on a FIFO with no reader it
            // fails at once with ENXIO.
            int writer = ::open(File().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) ::close(writer);
        }
        // Joining comes before `store` is read, since it makes the other thread's write to it
        // visible here. A std::thread destroyed unjoined would end the process.
        opener.join();
        return store;
    }
};

TEST_P(SpecialFileTest, IsMovedAsideAndDefaultsAreServed) {
    Replace();
    auto store = OpenWithoutBlocking();

    EXPECT_FALSE(store->HasKey("a"));
    std::filesystem::path aside = dir_ / "save.json.damaged-1";
    // symlink_status looks at the link itself, whereas exists(path) would follow it to its target.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside)));
    EXPECT_TRUE(log_.Has(LogLevel::Error, {File().string(), "damaged", GetParam().problem}))
        << log_.All();
    EXPECT_TRUE(store->Save("currentLevel", 2));
    // The save must have put a new file under this name. Writing through a link would leave the
    // link in place and fail this check.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(File())));
}

TEST_P(SpecialFileTest, IsRestoredFromTheLastGoodCopy) {
    PlayTwoRuns();
    Replace();
    auto store = OpenWithoutBlocking();

    EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 0), 7);
    EXPECT_TRUE(log_.Has(LogLevel::Warning, {"restored", Backup().string()})) << log_.All();
}

// A last good copy that is no file either is set aside in turn.
TEST_P(SpecialFileTest, InPlaceOfTheLastGoodCopyIsMovedAsideToo) {
    // An unfinished object makes the main file unusable, which forces the store to turn to the
    // last good copy.
    WriteBytes(File(), "{");
    GetParam().make(Backup());
    auto store = OpenWithoutBlocking();

    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::symlink_status(dir_ / "save.json.bak.damaged-1")));
    EXPECT_TRUE(log_.Has(LogLevel::Error, {Backup().string(), "damaged too", GetParam().problem}))
        << log_.All();
}

INSTANTIATE_TEST_SUITE_P(Cases, SpecialFileTest, ::testing::ValuesIn(SPECIAL_FILE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveRecoveryTest, AStoreThatCannotBeReadIsMovedAsideToo) {
    std::filesystem::create_directory(File());  // opens, but every read fails
    auto store = Open();
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "save.json.damaged-1"));
    EXPECT_TRUE(log_.Has(LogLevel::Error, {File().string(), "damaged", "cannot read"}))
        << log_.All();
    // This works only once the directory is out of the way, as a file cannot be renamed onto a
    // directory.
    EXPECT_TRUE(store->Save("currentLevel", 1));
}

// The number goes up past names already taken: "first" holds damaged-1, so "second" becomes
// damaged-2.
TEST_F(SaveRecoveryTest, EarlierDamagedCopiesAreNeverReplaced) {
    WriteBytes(File(), "first");
    Open();
    WriteBytes(File(), "second");
    Open();
    EXPECT_EQ(ReadBytes(dir_ / "save.json.damaged-1"), "first");
    EXPECT_EQ(ReadBytes(dir_ / "save.json.damaged-2"), "second");
}

TEST_F(SaveRecoveryTest, DamagedLastGoodCopyIsMovedAsideAndDefaultsAreServed) {
    PlayTwoRuns();
    WriteBytes(File(), "{");
    // "[]" parses as JSON but is not an object, so the copy is held to the same format checks as
    // the main file.
    WriteBytes(Backup(), "[]");
    auto store = Open();

    EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 0), 0);
    EXPECT_EQ(ReadBytes(dir_ / "save.json.damaged-1"), "{");
    EXPECT_EQ(ReadBytes(dir_ / "save.json.bak.damaged-1"), "[]");
    EXPECT_TRUE(log_.Has(LogLevel::Error, {Backup().string(), "damaged too", "default"}))
        << log_.All();
}

TEST_F(SaveRecoveryTest, LastGoodCopyIsTheStoreAsLastOpened) {
    Open()->Save("currentLevel", 1);
    EXPECT_FALSE(std::filesystem::exists(Backup()));  // nothing good was opened yet
    std::string afterRunOne = ReadBytes(File());

    auto store = Open();
    store->Save("currentLevel", 2);
    // The copy was made at the open, so saving level 2 afterwards leaves it at run one's bytes.
    EXPECT_EQ(ReadBytes(Backup()), afterRunOne);
    std::string afterRunTwo = ReadBytes(File());
    store.reset();

    // Opening alone moves the copy forward; no save is needed.
    Open();
    EXPECT_EQ(ReadBytes(Backup()), afterRunTwo);
}

// A crash between writing the temporary file and renaming it leaves the temporary behind; it
// may hold a complete newer store or half of one, and must count for nothing either way.
TEST_F(SaveRecoveryTest, LeftoverTemporaryFilesAreRemovedAndIgnored) {
    Open()->Save("currentLevel", 3);
    WriteBytes(dir_ / "save.json.tmp",
               "{\"version\": 1, \"values\": {\"currentLevel\": {\"int\": 9}}}");
    WriteBytes(dir_ / "save.json.bak.tmp", "{\"vers");
    auto store = Open();

    // 3 comes from the real store. 9 would mean the leftover was taken for a newer one.
    EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 0), 3);
    // Both temporaries are gone, and save.json.bak is the copy this open made.
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"save.json", "save.json.bak"}));
    EXPECT_EQ(log_.All(), "");
}

TEST_F(SaveRecoveryTest, LeftoverTemporaryFileAloneIsNotTakenForTheStore) {
    WriteBytes(dir_ / "save.json.tmp",
               "{\"version\": 1, \"values\": {\"currentLevel\": {\"int\": 9}}}");
    auto store = Open();

    EXPECT_FALSE(store->HasKey("currentLevel"));
    // The open deletes the leftover and writes no store of its own.
    EXPECT_TRUE(dir_.Names().empty());
    EXPECT_EQ(log_.All(), "");
}

}  // namespace
}  // namespace Vellmark::SaveManager
