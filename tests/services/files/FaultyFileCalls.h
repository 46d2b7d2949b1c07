// A FileCalls that fails chosen calls the way a full disk, a failing device or a signal does:
// the nth call of a kind (counted from when the fault is armed) fails with an errno, and so
// does every later one of that kind until Clear(), except EINTR, which interrupts that one
// call only. A short write (error 0) writes half the bytes of that one call.
#pragma once

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "services/files/FileCalls.h"

namespace Vellmark::Files::Testing {

enum class Call { Open, Write, Fsync, Close, Rename };

inline const char* CallName(Call call) {
    switch (call) {
        case Call::Open:
            return "Open";
        case Call::Write:
            return "Write";
        case Call::Fsync:
            return "Fsync";
        case Call::Close:
            return "Close";
        case Call::Rename:
            return "Rename";
    }
    return "?";
}

constexpr int SHORT_WRITE = 0;

inline std::string ErrorName(int error) {
    switch (error) {
        case SHORT_WRITE:
            return "ShortWrite";
        case ENOSPC:
            return "ENOSPC";
        case EIO:
            return "EIO";
        case EACCES:
            return "EACCES";
        case EINTR:
            return "EINTR";
    }
    return std::strerror(error);
}

// The name of a case: "Rename_EINTR".
inline std::string FaultName(const char* call, int error) {
    return std::string(call) + "_" + ErrorName(error);
}

// Every error a case table tries on a call: the device's, a signal's, and a short write
// where the call is a write.
inline std::vector<int> ErrorsFor(Call call) {
    std::vector<int> errors{ENOSPC, EIO, EACCES, EINTR};
    if (call == Call::Write) errors.push_back(SHORT_WRITE);
    return errors;
}

class FaultyFileCalls final : public FileCalls {
public:
    void Fail(Call call, int nth, int error) {
        faults_.push_back({call, nth, error});
        counts_.clear();
    }
    void Clear() {
        faults_.clear();
        counts_.clear();
    }

    int Open(const char* path, int flags, mode_t mode) override {
        return Faulted(Call::Open) ? -1 : FileCalls::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        int count = ++counts_[Call::Write];
        for (const Fault& f : faults_) {
            if (f.call != Call::Write || f.error != SHORT_WRITE || count != f.nth) continue;
            return FileCalls::Write(fd, data, size > 1 ? size / 2 : size);
        }
        --counts_[Call::Write];
        return Faulted(Call::Write) ? -1 : FileCalls::Write(fd, data, size);
    }
    int Fsync(int fd) override { return Faulted(Call::Fsync) ? -1 : FileCalls::Fsync(fd); }
    int Close(int fd) override {
        // The descriptor goes whatever close reports, as on Linux.
        bool faulted = Faulted(Call::Close);
        int result = FileCalls::Close(fd);
        if (!faulted) return result;
        errno = lastError_;
        return -1;
    }
    int Rename(const char* from, const char* to) override {
        return Faulted(Call::Rename) ? -1 : FileCalls::Rename(from, to);
    }

private:
    struct Fault {
        Call call;
        int nth;
        int error;
    };

    // Counts the call and tells whether it fails, with errno set.
    bool Faulted(Call call) {
        int count = ++counts_[call];
        for (const Fault& f : faults_) {
            if (f.call != call || f.error == SHORT_WRITE) continue;
            if (count == f.nth || (count > f.nth && f.error != EINTR)) {
                errno = lastError_ = f.error;
                return true;
            }
        }
        return false;
    }

    std::vector<Fault> faults_;
    std::map<Call, int> counts_;
    int lastError_ = 0;
};

}  // namespace Vellmark::Files::Testing
