/*
 * Keeps all values in memory and writes the whole store for each change, so that one successful
 * write carries everything. Opening reads the file, or falls back to the last good copy when the
 * file is missing or damaged. Put and DeleteKey change the map first and then write, unless an
 * open transaction holds the write back until its end. These writes meet in WriteText, which hands
 * the text to the background writer or writes in the call, and their outcomes reach Report on the
 * caller's side.
 */
#include "services/save/SaveStore.h"

#include <optional>

#include "services/save/DurableFile.h"

namespace Vellmark::SaveManager {

namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    // Appends to the file name itself, where / would add a path part: save.json becomes
    // save.json.bak.
    result += suffix;
    return result;
}

}  // namespace

// An empty sink is replaced by the stderr one, so the rest of the class can call log_ without a
// test.
SaveStore::SaveStore(std::filesystem::path file, LogSink log, Files::FileCalls& calls,
                     SaveWrites writes)
    : file_(std::move(file)), log_(log ? std::move(log) : StderrLogSink()), calls_(calls) {
    Open();
    // The writer comes after Open, so recovery has finished its own direct writes to the file
    // before a second thread can write there.
    if (writes == SaveWrites::Background) {
        writer_ = std::make_unique<SaveWriter>(
            [this](const std::string& text) { return WriteWithFolder(text); });
    }
}

SaveStore::~SaveStore() {
    // Waits for the last write and reports it while the log sink and the values still exist.
    Flush();
}

void SaveStore::Flush() {
    // Without a writer each write has finished, and been reported, within its own call.
    if (!writer_) return;
    writer_->Flush();
    ReportFinishedWrites();
}

void SaveStore::ReportFinishedWrites() {
    if (!writer_) return;
    // The writer's thread only leaves outcomes behind; logging and failing_ stay with the thread
    // that calls the store, so they need no lock here.
    for (const SaveWriter::Outcome& outcome : writer_->TakeOutcomes())
        Report(outcome.result);
}

std::filesystem::path SaveStore::BackupPath() const {
    return WithSuffix(file_, ".bak");
}

// Ends with the stored values, the backup's values or none. The last good copy is refreshed here
// and not by later saves, so it holds the state at the last good start: with gold 10 at the start
// and 15 saved in play, a file damaged afterwards comes back with 10.
void SaveStore::Open() {
    RemoveLeftovers();
    ReadResult read = ReadWholeFile(file_);
    if (read.status == ReadStatus::Missing) {
        // Starting empty here would let the next start copy the defaults over the backup.
        if (ReadWholeFile(BackupPath()).status == ReadStatus::Missing) return;
        log_(LogLevel::Warning,
             "save file " + file_.string() + " is missing beside its last good copy");
        RestoreFromBackup();
        return;
    }
    if (read.status == ReadStatus::Failed) {
        if (FolderIsAFile()) return;
        RecoverDamaged(read.error);
        return;
    }
    DecodeResult decoded = DecodeStore(read.text);
    if (!decoded.error.empty()) {
        RecoverDamaged(decoded.error);
        return;
    }
    values_ = std::move(decoded.values);
    // Copies the text just decoded, so the backup is known to be readable. A failure is only a
    // warning, as the values are already loaded.
    if (std::string error = WriteFileAtomically(BackupPath(), read.text, calls_); !error.empty()) {
        log_(LogLevel::Warning, "cannot refresh the last good copy: " + error);
    }
}

// A file where the save folder belongs is no damaged save: there is nothing to move aside or
// restore, and every write would fail, so say what it is once and save nothing.
bool SaveStore::FolderIsAFile() {
    std::error_code error;
    const std::filesystem::path folder = file_.parent_path();
    // A bare file name such as save.json has an empty parent path, which stands for the current
    // directory.
    const auto status = std::filesystem::status(folder.empty() ? "." : folder, error);
    // In these cases the folder is not what made the read fail, so Open goes on to treat the file
    // itself as damaged.
    if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status))
        return false;
    writable_ = false;
    log_(LogLevel::Error, "save folder " + folder.string() +
                              " is a file, not a folder; nothing will be saved this session");
    return true;
}

void SaveStore::RemoveLeftovers() {
    for (const auto& leftover : {TempPathFor(file_), TempPathFor(BackupPath())}) {
        if (std::string error = RemoveFileDurably(leftover); !error.empty()) {
            log_(LogLevel::Warning, "cannot remove leftover temporary file: " + error);
        }
    }
}

// Moves the damaged file away before restoring, because RestoreFromBackup writes to the same path
// and would overwrite what might still be rescued by hand.
void SaveStore::RecoverDamaged(const std::string& problem) {
    std::filesystem::path movedTo;
    std::string error = MoveAside(file_, "damaged", movedTo);
    if (!error.empty()) {
        // The file is still in place, so WriteText and DeleteAll must refuse to touch it from now
        // on.
        writable_ = false;
        log_(LogLevel::Error, "save file " + file_.string() + " is damaged (" + problem +
                                  ") and could not be moved aside (" + error +
                                  "); nothing will be saved this session");
        return;
    }
    log_(LogLevel::Error, "save file " + file_.string() + " is damaged (" + problem +
                              "); moved it to " + movedTo.string());
    RestoreFromBackup();
}

void SaveStore::RestoreFromBackup() {
    std::filesystem::path backup = BackupPath();
    ReadResult read = ReadWholeFile(backup);
    if (read.status == ReadStatus::Missing) {
        log_(LogLevel::Error,
             "no last good copy at " + backup.string() + "; starting from default values");
        return;
    }
    // Folds a failed read and a failed decode into one error, so both take the same way out.
    DecodeResult decoded =
        read.status == ReadStatus::Ok ? DecodeStore(read.text) : DecodeResult{{}, read.error};
    if (!decoded.error.empty()) {
        std::filesystem::path movedTo;
        // Moved aside because the next good start writes a new backup to this path.
        std::string error = MoveAside(backup, "damaged", movedTo);
        log_(LogLevel::Error, "last good copy " + backup.string() + " is damaged too (" +
                                  decoded.error + "); " +
                                  (error.empty() ? "moved it to " + movedTo.string() : error) +
                                  "; starting from default values");
        return;
    }
    values_ = std::move(decoded.values);
    log_(LogLevel::Warning, "restored " + std::to_string(values_.size()) +
                                " values from the last good copy " + backup.string());
    // Puts the store file back at once instead of waiting for the next change. If that fails the
    // values still live in memory, and the next write carries them all.
    if (std::string error = WriteFileAtomically(file_, read.text, calls_); !error.empty()) {
        log_(LogLevel::Error, "cannot write the restored store: " + error);
    }
}

// Changes the map, then encodes all of it, and undoes the change if the result is refused. For a
// background store, true means the text was handed over, not that it is on disk.
bool SaveStore::Put(std::string_view key, StoredValue value) {
    ReportFinishedWrites();
    auto it = values_.find(key);
    // An unchanged value costs neither an encoding nor a write.
    if (it != values_.end() && SameValue(it->second, value)) return true;

    // Stays empty for a new key, which tells the undo below whether to put an old value back or
    // erase the entry.
    std::optional<StoredValue> previous;
    if (it != values_.end()) {
        previous = std::move(it->second);
        it->second = std::move(value);
    } else {
        it = values_.emplace(std::string(key), std::move(value)).first;
    }
    // Encoded even inside a transaction, so a bad value is refused under its own key and the write
    // at the end cannot fail over it.
    EncodeResult encoded = EncodeStore(values_);
    if (encoded.error.empty()) {
        if (transactionDepth_ == 0) return WriteText(encoded.text);
        transactionDirty_ = true;
        return true;
    }

    // Text that is not UTF-8, or a value past a limit: refuse that one value, keep the rest.
    log_(LogLevel::Error, "cannot save key \"" + std::string(key) + "\": " + encoded.error);
    if (previous) {
        it->second = std::move(*previous);
    } else {
        values_.erase(it);
    }
    return false;
}

bool SaveStore::DeleteKey(std::string_view key) {
    ReportFinishedWrites();
    auto it = values_.find(key);
    // A key that is not there counts as deleted, with no write.
    if (it == values_.end()) return true;
    values_.erase(it);
    if (transactionDepth_ == 0) return WriteStore();
    transactionDirty_ = true;
    return true;
}

void SaveStore::BeginTransaction() {
    // Only the outermost call takes the copy; a nested one, from depth 1 to 2, just counts, so a
    // rollback returns to the state before the whole group.
    if (transactionDepth_++ == 0) {
        transactionStart_ = values_;
        transactionDirty_ = false;
    }
}

bool SaveStore::EndTransaction() {
    // An unmatched call at depth 0 does nothing and leaves the counter alone. With two levels
    // open, the first end goes from 2 to 1 and returns; the second reaches 0 and writes.
    if (transactionDepth_ == 0 || --transactionDepth_ > 0) return true;
    transactionStart_.clear();
    if (!transactionDirty_) return true;
    transactionDirty_ = false;
    return WriteStore();
}

void SaveStore::RollbackTransaction() {
    if (transactionDepth_ == 0) return;
    // Ends all levels at once, so the outer levels' own EndTransaction calls then find depth 0 and
    // write nothing. Put and DeleteKey wrote nothing while the transaction was open, so only
    // memory needs restoring.
    transactionDepth_ = 0;
    transactionDirty_ = false;
    values_ = std::move(transactionStart_);
    // A moved-from map may hold anything, so it is emptied explicitly.
    transactionStart_.clear();
}

bool SaveStore::DeleteAll() {
    // A write still under way would bring the file back after it is removed.
    Flush();
    // Memory is emptied even if the files then cannot be removed; false speaks of the disk only.
    values_.clear();
    if (!writable_) {
        log_(LogLevel::Error, "save file " + file_.string() + " is left as found; not deleted");
        return false;
    }
    // The last good copy goes first: a crash in between must not let it bring the store back.
    for (const auto& path : {BackupPath(), file_}) {
        if (std::string error = RemoveFileDurably(path); !error.empty()) {
            log_(LogLevel::Error, "cannot delete save data: " + error);
            // Stopping here keeps the order: if the backup cannot be removed, the store file stays
            // as well.
            return false;
        }
    }
    return true;
}

bool SaveStore::WriteStore() {
    // Every value in memory has encoded before, and fewer values encode too.
    return WriteText(EncodeStore(values_).text);
}

bool SaveStore::WriteText(const std::string& text) {
    if (!writable_) {
        log_(LogLevel::Error, "save file " + file_.string() + " is left as found; not saved");
        return false;
    }
    if (writer_) {
        // The result is not known yet; ReportFinishedWrites picks it up later, at the latest in
        // Flush.
        writer_->Submit(text);
        return true;
    }
    return Report(WriteWithFolder(text));
}

bool SaveStore::Report(const WriteResult& result) {
    if (result.folderMadeAgain) {
        log_(LogLevel::Warning,
             "save folder " + file_.parent_path().string() + " was gone; made it again");
    }
    if (!result.error.empty()) {
        // Logs only the first failure of a run: two failures and then a success give one error and
        // one "saving works again". That message can speak of every value because each write holds
        // the whole store.
        if (!failing_) log_(LogLevel::Error, "cannot save: " + result.error);
        failing_ = true;
        return false;
    }
    if (failing_) log_(LogLevel::Info, "saving works again; every value is stored");
    failing_ = false;
    return true;
}

// Runs on the writer's thread for a background store: it touches nothing but the file.
WriteResult SaveStore::WriteWithFolder(const std::string& text) const {
    WriteResult result{WriteFileAtomically(file_, text, calls_)};
    if (result.error.empty()) return result;
    // The folder deleted while the game runs: everything is still in memory, so make it again.
    const std::filesystem::path folder = file_.parent_path();
    std::error_code missing;
    // symlink_status does not follow links, so a link whose target is gone counts as present and
    // no folder is made in its place.
    if (folder.empty() || std::filesystem::symlink_status(folder, missing).type() !=
                              std::filesystem::file_type::not_found) {
        return result;
    }
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        result.error += "; cannot make the save folder again: " + made.message();
        return result;
    }
    // Set before the second try, so the log tells of the new folder even if writing into it fails.
    result.folderMadeAgain = true;
    result.error = WriteFileAtomically(file_, text, calls_);
    return result;
}

// Only logs; the stored value keeps its type and stays in the store.
void SaveStore::WarnTypeMismatch(std::string_view key, const StoredValue& stored,
                                 const char* requested) const {
    log_(LogLevel::Warning, "save key \"" + std::string(key) + "\" is stored as " +
                                TypeName(stored) + ", read as " + requested +
                                "; returning the default");
}

}  // namespace Vellmark::SaveManager
