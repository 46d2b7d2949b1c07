// Each system call of a durable save fails in turn, with each error a device can give: the
// store on disk is always the old one or the new one, the value stays in memory, the error is
// logged once however many saves fail, and the first save that works stores everything.
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "services/save/DurableFile.h"
#include "services/save/SaveStore.h"
#include "tests/services/files/FaultyFileCalls.h"
#include "tests/services/save/LogCapture.h"
#include "tests/services/save/TempDir.h"

namespace Vellmark::SaveManager {
namespace {

using Files::Testing::Call;
using Files::Testing::FaultyFileCalls;
using Files::Testing::SHORT_WRITE;
using Testing::LogCapture;
using Testing::TempDir;

enum class OnDisk { Old, New };

// One call of the save, in the order it makes them: the temporary file's open, its first
// and second write (the first cut short), fsync and close, the rename, then the directory's
// open and fsync.
struct Step {
    const char* name;
    Call call;
    int nth;
    bool afterShortWrite;
    bool afterRename;
};

const Step STEPS[] = {
    {"OpenTemp", Call::Open, 1, false, false},     {"FirstWrite", Call::Write, 1, false, false},
    {"SecondWrite", Call::Write, 2, true, false},  {"FsyncTemp", Call::Fsync, 1, false, false},
    {"CloseTemp", Call::Close, 1, false, false},   {"Rename", Call::Rename, 1, false, false},
    {"OpenDirectory", Call::Open, 2, false, true}, {"FsyncDirectory", Call::Fsync, 2, false, true},
};

struct FaultCase {
    Step step;
    int error;
    bool saved;
    OnDisk onDisk;
    std::string name;
};

// Every step with every error; a short write only where the call is a write.
std::vector<FaultCase> Cases() {
    std::vector<FaultCase> cases;
    for (const Step& step : STEPS) {
        for (int error : Files::Testing::ErrorsFor(step.call)) {
            // An interrupted call is made again and a short write goes on: the save works.
            bool saved = error == EINTR || error == SHORT_WRITE;
            OnDisk onDisk = saved || step.afterRename ? OnDisk::New : OnDisk::Old;
            cases.push_back(
                {step, error, saved, onDisk, Files::Testing::FaultName(step.name, error)});
        }
    }
    return cases;
}

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    std::int32_t LevelOnDisk() {
        ReadResult read = ReadWholeFile(dir_ / "save.json");
        EXPECT_EQ(read.status, ReadStatus::Ok) << read.error;
        DecodeResult decoded = DecodeStore(read.text);
        EXPECT_EQ(decoded.error, "") << "the file on disk must always be a whole store";
        auto it = decoded.values.find("level");
        return it == decoded.values.end() ? -1 : std::get<std::int32_t>(it->second);
    }
    int Errors() const { return log_.Count(LogLevel::Error); }

    TempDir dir_;
    LogCapture log_;
    FaultyFileCalls calls_;
};

TEST_P(SaveFaultTest, LeavesTheOldOrTheNewStoreAndTheNextSaveWritesEverything) {
    const FaultCase& c = GetParam();
    SaveStore store(dir_ / "save.json", log_.Sink(), calls_);
    ASSERT_TRUE(store.Save("level", 1));
    ASSERT_TRUE(store.Save("gold", 1.5f));

    if (c.step.afterShortWrite) calls_.Fail(Call::Write, 1, SHORT_WRITE);
    calls_.Fail(c.step.call, c.step.nth, c.error);
    EXPECT_EQ(store.Save("level", 2), c.saved);
    EXPECT_EQ(LevelOnDisk(), c.onDisk == OnDisk::New ? 2 : 1);
    EXPECT_FALSE(std::filesystem::exists(TempPathFor(dir_ / "save.json")));
    EXPECT_EQ(store.Load<std::int32_t>("level", 0), 2) << "the value stays in memory";
    EXPECT_EQ(Errors(), c.saved ? 0 : 1) << log_.All();

    // While the fault lasts, saves keep failing without saying so again.
    bool savedWhileFaulty = store.Save("gold", 2.5f);
    if (!c.saved) {
        EXPECT_EQ(Errors(), 1) << log_.All();
    }

    calls_.Clear();
    EXPECT_TRUE(store.Save("coins", 3));
    if (!c.saved && !savedWhileFaulty) {
        EXPECT_TRUE(log_.Has(LogLevel::Info, {"saving works again"})) << log_.All();
    }
    SaveStore reopened(dir_ / "save.json", log_.Sink());
    EXPECT_EQ(reopened.Load<std::int32_t>("level", 0), 2);
    EXPECT_EQ(reopened.Load<float>("gold", 0.0f), 2.5f);
    EXPECT_EQ(reopened.Load<std::int32_t>("coins", 0), 3);
}

INSTANTIATE_TEST_SUITE_P(EveryCallEveryError, SaveFaultTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Vellmark::SaveManager
