/*
 * Checks SaveStore against real files in a temporary folder: typed values are saved, loaded and
 * deleted, then read again by a newly opened store. Most tests write through Store(), call
 * Restart() to drop the store and open the file anew, and compare what comes back. Others look at
 * the raw bytes, the file names or the log to check the format and the reports. The log capture
 * lives as long as the test and gathers lines across restarts, so a count or an empty log covers
 * everything since the test began.
 */
#include "services/save/SaveStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "tests/services/save/LogCapture.h"
#include "tests/services/save/TempDir.h"

namespace Vellmark::SaveManager {
namespace {

using Testing::LogCapture;
using Testing::TempDir;

class SaveStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir_ / "save.json"; }

    // Drops the current store, as a quit does, and opens the file again.
    SaveStore& Restart() {
        // Without this reset the assignment below would build the new store while the old one
        // still existed, and two stores would have the file at once. Any reference obtained
        // earlier from Store() or Restart() dangles after this line.
        store_.reset();
        store_ = std::make_unique<SaveStore>(File(), log_.Sink());
        return *store_;
    }

    // Opens the store on first use and then returns the same one until the next Restart().
    SaveStore& Store() { return store_ ? *store_ : Restart(); }

    // Members are destroyed in reverse order: the store goes first, while the log its sink points
    // to and the folder still exist. Keep store_ last.
    TempDir dir_;
    LogCapture log_;
    std::unique_ptr<SaveStore> store_;
};

TEST_F(SaveStoreTest, FreshStoreServesDefaultsAndCreatesNoFile) {
    SaveStore& store = Store();
    EXPECT_EQ(store.Load<std::int32_t>("currentLevel", 0), 0);
    EXPECT_EQ(store.Load<std::int32_t>("playedLevelCount", 1), 1);
    EXPECT_TRUE(store.Load<bool>("SoundsEnabled", true));
    EXPECT_EQ(store.Load<float>("gold", 25.0f), 25.0f);
    EXPECT_FALSE(store.HasKey("notFirstOpen"));
    EXPECT_FALSE(store.HasKey("currentLevel"));  // reading a default must not store it
    // Opening and reading alone write nothing, and a missing file is a normal first start that
    // logs nothing.
    EXPECT_TRUE(dir_.Names().empty());
    EXPECT_EQ(log_.All(), "");
}

TEST_F(SaveStoreTest, EachTypeRoundTripsWithinARunAndAcrossARestart) {
    // Quotes, a newline and characters outside ASCII must each be escaped or carried through the
    // file unchanged.
    const std::string text = "Ada \"the\" player\nline two \u00e9\u4e16";
    // Each default differs from the stored value, so a load that fell back to its default would
    // fail here.
    auto check = [&](SaveStore& store) {
        EXPECT_FALSE(store.Load<bool>("SoundsEnabled", true));
        EXPECT_TRUE(store.Load<bool>("notFirstOpen", false));
        EXPECT_EQ(store.Load<std::int32_t>("currentLevel", 0), 42);
        EXPECT_EQ(store.Load<std::int32_t>("min", 0), std::numeric_limits<std::int32_t>::min());
        EXPECT_EQ(store.Load<std::int32_t>("max", 0), std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(store.Load<float>("gold", 0.0f), 12.75f);
        EXPECT_EQ(store.Load<std::string>("name", ""), text);
        EXPECT_EQ(store.Load<std::string>("empty", "x"), "");
    };
    SaveStore& store = Store();
    EXPECT_TRUE(store.Save("SoundsEnabled", false));
    EXPECT_TRUE(store.Save("notFirstOpen", true));
    EXPECT_TRUE(store.Save<std::int32_t>("currentLevel", 42));
    EXPECT_TRUE(store.Save("min", std::numeric_limits<std::int32_t>::min()));
    EXPECT_TRUE(store.Save("max", std::numeric_limits<std::int32_t>::max()));
    EXPECT_TRUE(store.Save("gold", 12.75f));
    EXPECT_TRUE(store.Save("name", text));
    // The literal has to be stored as a string, although plain C++ overload rules prefer turning a
    // const char* into a bool over building a std::string.
    EXPECT_TRUE(store.Save("empty", ""));
    // The first pass reads the values held in memory, the second what a new store decoded from the
    // file. That restart destroys the object `store` refers to, so the reference must not be used
    // afterwards.
    check(store);
    check(Restart());
    EXPECT_EQ(log_.All(), "");
}

TEST_F(SaveStoreTest, FloatsRoundTripBitForBit) {
    // The list holds the values that are easiest to lose: ones without a short decimal form, the
    // sign of zero, and the smallest and largest magnitudes. 16777217 is 2^24 + 1, which a float
    // cannot hold, so the literal is already 16777216. Infinities and NaNs have no JSON number
    // form, so the format must carry them in some other way.
    const float values[] = {
        0.1f,
        1.0f / 3.0f,
        -0.0f,
        16777217.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        std::bit_cast<float>(0xffc00001u),  // a negative NaN with a payload
    };
    for (std::size_t i = 0; i < std::size(values); ++i) {
        ASSERT_TRUE(Store().Save("f" + std::to_string(i), values[i]));
    }
    SaveStore& store = Restart();
    for (std::size_t i = 0; i < std::size(values); ++i) {
        float loaded = store.Load<float>("f" + std::to_string(i), 12345.0f);
        // The bits are compared because == would call -0.0f equal to 0.0f and a NaN different from
        // itself.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded), std::bit_cast<std::uint32_t>(values[i]))
            << "value " << i << " came back as " << loaded;
    }
}

TEST_F(SaveStoreTest, NegativeZeroOverZeroIsNotTakenForTheSameValue) {
    Store().Save("gold", 0.0f);
    // The two zeros compare equal with ==, so a store that skipped unchanged values by that test
    // would drop this save and keep the positive zero.
    Store().Save("gold", -0.0f);
    EXPECT_TRUE(std::signbit(Restart().Load<float>("gold", 1.0f)));
}

TEST_F(SaveStoreTest, FileIsTheDocumentedTypedJson) {
    Store().Save("currentLevel", 3);
    Store().Save("SoundsEnabled", true);
    Store().Save("gold", 0.1f);
    Store().Save("name", "Ada");
    auto json = nlohmann::json::parse(Testing::ReadBytes(File()));
    EXPECT_EQ(json["version"], 1);
    // Each value sits in an object whose single member names its type, which is how a later run
    // can tell an int 1 from a bool true.
    EXPECT_EQ(json["values"]["currentLevel"], nlohmann::json({{"int", 3}}));
    EXPECT_EQ(json["values"]["SoundsEnabled"], nlohmann::json({{"bool", true}}));
    EXPECT_EQ(json["values"]["name"], nlohmann::json({{"string", "Ada"}}));
    // Written with float's shortest digits, not as the double nearest to 0.1f.
    EXPECT_NE(Testing::ReadBytes(File()).find("\"float\": 0.1\n"), std::string::npos);
}

TEST_F(SaveStoreTest, WritingAKeyReplacesItsValueAndType) {
    Store().Save("k", 1);
    Store().Save("k", 2);
    EXPECT_EQ(Store().Load<std::int32_t>("k", 0), 2);
    Store().Save("k", true);
    SaveStore& store = Restart();
    EXPECT_TRUE(store.Load<bool>("k", false));
    // The key now holds a bool, so reading it as an int gives the default -1, neither a converted
    // 1 nor the earlier 2.
    EXPECT_EQ(store.Load<std::int32_t>("k", -1), -1);
}

// A read with the wrong type must not convert: an int 1 is not a bool true, a float 2.0 not an
// int 2.
TEST_F(SaveStoreTest, TypeMismatchReturnsTheDefaultAndWarnsWithKeyAndBothTypes) {
    Store().Save("level", 1);
    Store().Save("gold", 2.0f);
    Store().Save("flag", true);
    Store().Save("name", "1");
    // After the restart the types come from the file, so the warnings below also prove that it
    // records them.
    SaveStore& store = Restart();

    EXPECT_FALSE(store.Load<bool>("level", false));
    EXPECT_TRUE(log_.Has(LogLevel::Warning, {"\"level\"", "stored as int", "read as bool"}));
    // The defaults here are chosen to differ from what a conversion would give: 7 and not 2, then
    // 0.5 and not 1, then 9 and not 1.
    EXPECT_EQ(store.Load<std::int32_t>("gold", 7), 7);
    EXPECT_TRUE(log_.Has(LogLevel::Warning, {"\"gold\"", "float", "read as int"}));
    EXPECT_EQ(store.Load<float>("flag", 0.5f), 0.5f);
    EXPECT_TRUE(log_.Has(LogLevel::Warning, {"\"flag\"", "bool", "read as float"}));
    EXPECT_EQ(store.Load<std::int32_t>("name", 9), 9);
    EXPECT_TRUE(log_.Has(LogLevel::Warning, {"\"name\"", "string", "read as int"}));
    // One warning for each of the four mismatched reads.
    EXPECT_EQ(log_.Count(LogLevel::Warning), 4);

    // The stored value is untouched and still reads with its own type.
    EXPECT_EQ(store.Load<std::int32_t>("level", 0), 1);
    EXPECT_EQ(Restart().Load<std::int32_t>("level", 0), 1);
}

TEST_F(SaveStoreTest, DeleteKeySurvivesARestart) {
    Store().Save("a", 1);
    Store().Save("b", 2);
    EXPECT_TRUE(Store().DeleteKey("a"));
    // Deleting a key that was never stored counts as success.
    EXPECT_TRUE(Store().DeleteKey("never-there"));
    SaveStore& store = Restart();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.Load<std::int32_t>("b", 0), 2);
}

TEST_F(SaveStoreTest, DeleteAllServesDefaultsAndStaysDeletedAfterARestart) {
    Store().Save("currentLevel", 5);
    Store().Save("SoundsEnabled", false);
    Restart();  // the open leaves a last good copy behind, which must go too
    ASSERT_TRUE(std::filesystem::exists(Store().BackupPath()));

    EXPECT_TRUE(Store().DeleteAll());
    EXPECT_EQ(Store().Load<std::int32_t>("currentLevel", 0), 0);
    EXPECT_TRUE(Store().Load<bool>("SoundsEnabled", true));
    // The empty folder shows that the save file and its backup are both gone, so the reopened
    // store has nothing to bring the values back from.
    EXPECT_TRUE(dir_.Names().empty());

    SaveStore& store = Restart();
    EXPECT_FALSE(store.HasKey("currentLevel"));
    EXPECT_FALSE(store.HasKey("SoundsEnabled"));
    EXPECT_EQ(log_.All(), "");

    // A value written back after the wipe is kept as usual.
    store.Save("currentLevel", 2);
    EXPECT_EQ(Restart().Load<std::int32_t>("currentLevel", 0), 2);
}

TEST_F(SaveStoreTest, FailedWriteIsReportedAndTheValueIsKeptForTheNextWrite) {
    std::filesystem::path sub = dir_ / "profile";
    std::filesystem::create_directory(sub);
    auto store = std::make_unique<SaveStore>(sub / "save.json", log_.Sink());
    // The store was opened while its folder existed, so the failure comes from the save and not
    // from the open.
    std::filesystem::remove_all(sub);
    Testing::WriteBytes(sub, "");  // a file in the folder's place: nothing can be made there

    EXPECT_FALSE(store->Save("currentLevel", 4));
    EXPECT_TRUE(log_.Has(LogLevel::Error, {"cannot save", "save.json"}));
    EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 0), 4);

    std::filesystem::remove(sub);
    std::filesystem::create_directory(sub);
    // Saving one key writes the whole store, so this save also puts on disk the currentLevel whose
    // own write failed.
    EXPECT_TRUE(store->Save("gold", 1.5f));
    // The new store is built before the assignment destroys the old one, so it sees what the save
    // above had already written, not something written on closing.
    store = std::make_unique<SaveStore>(sub / "save.json", log_.Sink());
    EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 0), 4);
    EXPECT_EQ(store->Load<float>("gold", 0.0f), 1.5f);
}

TEST_F(SaveStoreTest, AFileWhereTheFolderBelongsIsSaidSoNotCalledADamagedSave) {
    Testing::WriteBytes(dir_ / "profile", "not a folder");
    // Here the obstacle exists before the store opens, so the constructor meets it. It reports the
    // cause and still yields a store that serves defaults.
    auto store = std::make_unique<SaveStore>(dir_ / "profile" / "save.json", log_.Sink());
    EXPECT_TRUE(log_.Has(LogLevel::Error, {"profile", "is a file, not a folder"}));
    EXPECT_EQ(log_.All().find("damaged"), std::string::npos) << log_.All();
    EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 3), 3);
    EXPECT_EQ(Testing::ReadBytes(dir_ / "profile"), "not a folder") << "the file is left alone";
}

TEST_F(SaveStoreTest, TextThatIsNotUtf8IsRefusedWithoutHarmingTheStore) {
    Store().Save("name", "Ada");
    // The bytes 0xff and 0xfe never occur in UTF-8, and the 0xc3 below starts a two-byte sequence
    // that ends too soon. The rule holds for keys as well as values.
    EXPECT_FALSE(Store().Save("name", std::string("\xff\xfe")));
    EXPECT_FALSE(Store().Save(std::string("bad\xc3"), 1));
    EXPECT_TRUE(log_.Has(LogLevel::Error, {"\"name\"", "UTF-8"}));
    // Unlike a value whose write failed, a refused one does not enter memory: the old text stays,
    // and the save of "level" below is not held up by it.
    EXPECT_EQ(Store().Load<std::string>("name", ""), "Ada");
    EXPECT_FALSE(Store().HasKey(std::string("bad\xc3")));

    EXPECT_TRUE(Store().Save("level", 3));
    SaveStore& store = Restart();
    EXPECT_EQ(store.Load<std::string>("name", ""), "Ada");
    EXPECT_EQ(store.Load<std::int32_t>("level", 0), 3);
}

// The limits the reader holds a file to hold for writes too, so a save never leaves a file
// that the next start would take for a damaged one.
TEST_F(SaveStoreTest, AValuePastALimitIsRefusedWithoutHarmingTheStore) {
    Store().Save("name", "Ada");
    // One byte past the limit is refused, both for a value and for a key, while the save of "long"
    // below has exactly the limit and is accepted.
    EXPECT_FALSE(Store().Save("name", std::string(MAX_TEXT_BYTES + 1, 'x')));
    EXPECT_FALSE(Store().Save(std::string(MAX_TEXT_BYTES + 1, 'k'), 1));
    EXPECT_TRUE(log_.Has(LogLevel::Error, {"\"name\"", "longer than 65536 bytes"}));
    EXPECT_EQ(Store().Load<std::string>("name", ""), "Ada");
    EXPECT_TRUE(Store().Save("long", std::string(MAX_TEXT_BYTES, 'x')));

    ValueMap big;  // 64 strings of 64 KiB and their quotes pass 4 MiB
    for (int i = 0; i < 64; ++i)
        big.emplace("s" + std::to_string(i), std::string(MAX_TEXT_BYTES, 'y'));
    // EncodeStore is called directly on a map, so the limit on the total size is tried without
    // touching the store under test.
    EXPECT_EQ(EncodeStore(big).error, "the store would be larger than 4 MiB");
    // With 63 strings the text takes 63 * 65536 = 4128768 bytes, which leaves 65536 of the 4 MiB
    // for keys, quotes and braces.
    big.erase("s0");
    EXPECT_EQ(EncodeStore(big).error, "");

    SaveStore& store = Restart();
    EXPECT_EQ(store.Load<std::string>("name", ""), "Ada");
    EXPECT_EQ(store.Load<std::string>("long", "").size(), MAX_TEXT_BYTES);
    // The refusals above logged errors of their own, so only the word "damaged" is looked for, not
    // an empty log.
    EXPECT_FALSE(log_.Has(LogLevel::Error, {"damaged"})) << log_.All();
}

}  // namespace
}  // namespace Vellmark::SaveManager
