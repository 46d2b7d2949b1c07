// The game's persistent key-value store: one file of typed values (see SaveFormat.h), read once
// when the store is opened and then served from memory.
//
// Every write is durable when it returns (a background store's when it lands; see below). The
// whole store is written to "<file>.tmp", synced, renamed over the file and the directory
// synced, so a crash leaves the old store or the new one, never a mix. Writing a value that is
// already stored skips the write.
//
// Between BeginTransaction and its EndTransaction (see SaveTransaction.h) values change in
// memory only, and the outermost end writes them all in one such write: a crash leaves every
// value of the transaction or none. The writer refuses a FIFO, a device or any other special
// file in the place of the file, its temporary or its backup. A write that fails because the
// save folder is gone makes the folder again and writes once more.
//
// Opening never throws and never silently loses data:
//   - leftover "<file>.tmp" and "<file>.bak.tmp" files of an interrupted write are removed;
//   - a store that reads and parses is copied to "<file>.bak", the last good copy;
//   - a store that cannot be read, does not parse or has the wrong shape is renamed to
//     "<file>.damaged-<n>" (an earlier damaged copy is never replaced) and an error is logged;
//     that includes anything but a regular file (a FIFO, a device) and a file over
//     MAX_READ_BYTES (16 MiB, see DurableFile.h), which are refused without being read;
//     the store is then restored from "<file>.bak" if that one is good, else it starts empty;
//   - if a damaged file cannot be moved aside, the store refuses every write of this session
//     so the file stays as it was for someone to look at.
// A missing file beside a good "<file>.bak" is restored from it; a missing file without one is
// a fresh start. The last good copy is only ever replaced by a store that read and parsed.
//
// A failed write returns false; the value is still kept in memory, and the next successful
// write stores it too. The first failure is logged as an error, and the ones after it are
// not until a write succeeds again (a full disk would otherwise log at every coin). One process
// owns the store at a time; calls come from one thread.
//
// A store opened with SaveWrites::Background writes on a thread of its own (SaveWriter.h): a
// save encodes the store and hands the bytes over, and returns whether they were taken (a
// value that does not encode, or a store that is left as found, is still refused at once).
// Writes land in order, and a long burst of saves in fewer writes, the newest last. What they
// gave is reported, with the same messages, at the next call of the store on its own thread,
// at ReportFinishedWrites and at Flush; the store's destruction flushes too.
//
// The game holds a single instance, opened at start on
// SaveFilePath(ResolveSaveDirectory(flag)) (see SaveDirectory.h); its static save facade maps
// SaveValue / LoadValue / key presence / delete-all onto Save / Load / HasKey / DeleteAll.
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "services/files/FileCalls.h"
#include "services/save/SaveFormat.h"
#include "services/save/SaveLog.h"
#include "services/save/SaveWriter.h"

namespace Vellmark::SaveManager {

template <typename T>
concept SaveValueType = std::same_as<T, bool> || std::same_as<T, std::int32_t> ||
    std::same_as<T, float> || std::same_as<T, std::string>;

// Where a store's writes run: in the call that saves, or on the store's writer thread.
enum class SaveWrites { Immediate, Background };

class SaveStore {
public:
    // Opens (or starts) the store kept in `file`; problems go to `log`. Writes make their
    // system calls through `calls` (tests fail them on purpose). Opening writes in the call
    // whatever `writes` says.
    explicit SaveStore(std::filesystem::path file, LogSink log = StderrLogSink(),
                       Files::FileCalls& calls = Files::FileCalls::Posix(),
                       SaveWrites writes = SaveWrites::Immediate);
    ~SaveStore();

    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    template <SaveValueType T>
    bool Save(std::string_view key, const T& value) {
        return Put(key, StoredValue(std::in_place_type<T>, value));
    }
    bool Save(std::string_view key, const char* value) { return Save<std::string>(key, value); }

    // The value under `key`, or `defaultValue` when the key is absent or holds another type
    // (the latter logs a warning). Never writes.
    template <SaveValueType T>
    T Load(std::string_view key, const T& defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        if (const T* value = std::get_if<T>(&it->second)) return *value;
        WarnTypeMismatch(key, it->second, TypeNameOf<T>());
        return defaultValue;
    }

    bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

    bool DeleteKey(std::string_view key);

    // Forgets every key and removes the file and its last good copy.
    bool DeleteAll();

    // Transactions nest; only the outermost end writes, and returns whether that write
    // worked (an inner end returns true). Rollback drops the changes made since the outermost
    // begin, for a transaction that an exception cut short.
    void BeginTransaction();
    bool EndTransaction();
    void RollbackTransaction();

    // Waits until every write handed over is on disk or has failed, and reports them.
    void Flush();
    // Reports the background writes finished since the last report; never waits.
    void ReportFinishedWrites();

    const std::filesystem::path& FilePath() const { return file_; }
    std::filesystem::path BackupPath() const;

private:
    void Open();
    bool FolderIsAFile();
    void RecoverDamaged(const std::string& problem);
    void RestoreFromBackup();
    void RemoveLeftovers();
    bool Put(std::string_view key, StoredValue value);
    bool WriteStore();
    bool WriteText(const std::string& text);
    WriteResult WriteWithFolder(const std::string& text) const;
    bool Report(const WriteResult& result);
    void WarnTypeMismatch(std::string_view key, const StoredValue& stored,
                          const char* requested) const;

    std::filesystem::path file_;
    LogSink log_;
    Files::FileCalls& calls_;
    ValueMap values_;
    bool writable_ = true;
    bool failing_ = false;  // the last write failed and said so
    int transactionDepth_ = 0;
    bool transactionDirty_ = false;
    ValueMap transactionStart_;           // the values at the outermost begin
    std::unique_ptr<SaveWriter> writer_;  // last: its thread writes through the members above
};

}  // namespace Vellmark::SaveManager
