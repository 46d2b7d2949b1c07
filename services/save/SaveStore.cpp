/*
 * Keeps typed values in a map in memory and mirrors the whole map to one file. The constructor
 * runs Open, which clears leftovers, reads and decodes the file, and turns to RecoverDamaged and
 * then RestoreFromBackup when that fails. Later changes alter values_ first, then encode the
 * entire map and pass the text to WriteText. WriteText refuses when writable_ is off and uses
 * failing_ to log only changes between failing and working.
 */
#include "services/save/SaveStore.h"

#include <optional>

#include "services/save/DurableFile.h"

namespace Vellmark::SaveManager {

namespace {

// Appending to the path adds no separator and keeps the extension, so "save.json" with ".bak"
// gives "save.json.bak".
std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

}  // namespace

// Open logs and writes, so file_, log_ and calls_ must be set before it runs. An empty sink is
// replaced by the stderr one. calls_ is a reference, so its object must outlive the store.
SaveStore::SaveStore(std::filesystem::path file, LogSink log, Files::FileCalls& calls)
    : file_(std::move(file)), log_(log ? std::move(log) : StderrLogSink()), calls_(calls) {
    Open();
}

std::filesystem::path SaveStore::BackupPath() const {
    return WithSuffix(file_, ".bak");
}

void SaveStore::Open() {
    // Runs before the read, so the cleanup happens whichever way opening ends.
    RemoveLeftovers();
    ReadResult read = ReadWholeFile(file_);
    if (read.status == ReadStatus::Missing) return;
    if (read.status == ReadStatus::Failed) {
        RecoverDamaged(read.error);
        return;
    }
    DecodeResult decoded = DecodeStore(read.text);
    if (!decoded.error.empty()) {
        RecoverDamaged(decoded.error);
        return;
    }
    values_ = std::move(decoded.values);
    // Only text that has just decoded gets here, so a damaged file cannot overwrite a good copy.
    // The copy is refreshed only at opening and therefore lacks what this session saves later. A
    // failure costs just the copy, since the values are already loaded.
    if (std::string error = WriteFileAtomically(BackupPath(), read.text, calls_); !error.empty()) {
        log_(LogLevel::Warning, "cannot refresh the last good copy: " + error);
    }
}

void SaveStore::RemoveLeftovers() {
    for (const auto& leftover : {TempPathFor(file_), TempPathFor(BackupPath())}) {
        if (std::string error = RemoveFileDurably(leftover); !error.empty()) {
            log_(LogLevel::Warning, "cannot remove leftover temporary file: " + error);
        }
    }
}

void SaveStore::RecoverDamaged(const std::string& problem) {
    std::filesystem::path movedTo;
    std::string error = MoveAside(file_, "damaged", movedTo);
    if (!error.empty()) {
        // The map stays empty and the last good copy is not consulted, so loads answer defaults.
        // Saved values still live in memory, but WriteText returns false for them.
        writable_ = false;
        log_(LogLevel::Error, "save file " + file_.string() + " is damaged (" + problem +
                                  ") and could not be moved aside (" + error +
                                  "); nothing will be saved this session");
        return;
    }
    log_(LogLevel::Error, "save file " + file_.string() + " is damaged (" + problem +
                              "); moved it to " + movedTo.string());
    // Must follow the successful move, because restoring writes a new file under the name just
    // freed.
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
    // A failed read is wrapped as a decode error, so unreadable and unparsable copies share the
    // branch below.
    DecodeResult decoded =
        read.status == ReadStatus::Ok ? DecodeStore(read.text) : DecodeResult{{}, read.error};
    if (!decoded.error.empty()) {
        std::filesystem::path movedTo;
        // Unlike in RecoverDamaged, a failed move leaves writable_ on: saves go to file_, whose
        // damaged content is already out of the way.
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
    // Writes back the exact text of the copy. If this fails, the values remain in memory and the
    // next successful save stores them.
    if (std::string error = WriteFileAtomically(file_, read.text, calls_); !error.empty()) {
        log_(LogLevel::Error, "cannot write the restored store: " + error);
    }
}

bool SaveStore::Put(std::string_view key, StoredValue value) {
    auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second, value)) return true;

    // The encoder takes the whole map, so the new value has to be in place before it can be
    // judged. The old one is kept here for the rollback.
    std::optional<StoredValue> previous;
    if (it != values_.end()) {
        previous = std::move(it->second);
        it->second = std::move(value);
    } else {
        it = values_.emplace(std::string(key), std::move(value)).first;
    }
    EncodeResult encoded = EncodeStore(values_);
    // Only an encoding error is rolled back; after a failed write the new value stays in the map.
    if (encoded.error.empty()) return WriteText(encoded.text);

    // Text that is not UTF-8, or a value past a limit: refuse that one value, keep the rest.
    log_(LogLevel::Error, "cannot save key \"" + std::string(key) + "\": " + encoded.error);
    // An overwritten key gets its old value back and a new key disappears. WriteStore ignores the
    // encoder's error and relies on this.
    if (previous) {
        it->second = std::move(*previous);
    } else {
        values_.erase(it);
    }
    return false;
}

bool SaveStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return true;
    values_.erase(it);
    return WriteStore();
}

bool SaveStore::DeleteAll() {
    // Memory is emptied even when the call then returns false. If removing the copy fails, file_
    // is not touched, and a later open can load the old values again.
    values_.clear();
    if (!writable_) {
        log_(LogLevel::Error, "save file " + file_.string() + " is left as found; not deleted");
        return false;
    }
    // The last good copy goes first: a crash in between must not let it bring the store back.
    for (const auto& path : {BackupPath(), file_}) {
        if (std::string error = RemoveFileDurably(path); !error.empty()) {
            log_(LogLevel::Error, "cannot delete save data: " + error);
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
    if (std::string error = WriteFileAtomically(file_, text, calls_); !error.empty()) {
        // Three failures followed by a success log one error and one info line.
        if (!failing_) log_(LogLevel::Error, "cannot save: " + error);
        failing_ = true;
        return false;
    }
    // The message can speak for every value because each write carries the whole map, including
    // values whose own write failed.
    if (failing_) log_(LogLevel::Info, "saving works again; every value is stored");
    failing_ = false;
    return true;
}

// Only logs: the stored value stays as it is, and Load itself returns the default.
void SaveStore::WarnTypeMismatch(std::string_view key, const StoredValue& stored,
                                 const char* requested) const {
    log_(LogLevel::Warning, "save key \"" + std::string(key) + "\" is stored as " +
                                TypeName(stored) + ", read as " + requested +
                                "; returning the default");
}

}  // namespace Vellmark::SaveManager
