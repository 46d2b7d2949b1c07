#include "services/save/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Vellmark::SaveManager {

namespace {

// Owns one open file descriptor, closed through the calls that opened it.
class FileDescriptor {
public:
    FileDescriptor(int fd, Files::FileCalls& calls) : fd_(fd), calls_(calls) {}
    explicit FileDescriptor(int fd) : FileDescriptor(fd, Files::FileCalls::Posix()) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) calls_.Close(fd_);
    }

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

    // Closing can report a late write error, so it is checked rather than left to the
    // destructor. On Linux the descriptor is gone even when close is interrupted, and the
    // data was synced before, so EINTR is no failure.
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return calls_.Close(fd) == 0 || errno == EINTR;
    }

private:
    int fd_;
    Files::FileCalls& calls_;
};

// Makes `call` again for as long as a signal interrupts it.
template <class Call>
auto Retried(Call call) {
    for (;;) {
        auto result = call();
        if (!(result < 0 && errno == EINTR)) return result;
    }
}

std::string Failure(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
    std::filesystem::path parent = path.parent_path();
    return parent.empty() ? "." : parent;
}

std::string SyncDirectory(const std::filesystem::path& directory,
                          Files::FileCalls& calls = Files::FileCalls::Posix()) {
    FileDescriptor dir(
        Retried(
            [&] { return calls.Open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); }),
        calls);
    if (!dir.IsOpen()) return Failure("cannot open directory", directory);
    if (Retried([&] { return calls.Fsync(dir.Get()); }) != 0)
        return Failure("cannot sync directory", directory);
    return {};
}

std::string WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path,
                     Files::FileCalls& calls) {
    while (!bytes.empty()) {
        ssize_t written = Retried([&] { return calls.Write(fd, bytes.data(), bytes.size()); });
        if (written < 0) return Failure("cannot write", path);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::string NotRegular(const std::filesystem::path& path) {
    return "cannot write " + path.string() + ": not a regular file";
}

// A FIFO or a device in the place of `path` (a symbolic link is replaced, not followed).
bool IsSpecialFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return false;
    return !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode);
}

std::string WriteAndSync(const std::filesystem::path& path, std::string_view bytes,
                         Files::FileCalls& calls) {
    // Non-blocking and checked before the first byte, so that a FIFO cannot stall the save
    // and a device is never written to.
    if (IsSpecialFile(path)) return NotRegular(path);
    FileDescriptor file(Retried([&] {
                            return calls.Open(
                                path.c_str(),
                                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW,
                                0644);
                        }),
                        calls);
    if (!file.IsOpen()) return Failure("cannot create", path);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return Failure("cannot stat", path);
    if (!S_ISREG(info.st_mode)) return NotRegular(path);
    if (std::string error = WriteAll(file.Get(), bytes, path, calls); !error.empty()) return error;
    if (Retried([&] { return calls.Fsync(file.Get()); }) != 0) return Failure("cannot sync", path);
    if (!file.Close()) return Failure("cannot close", path);
    return {};
}

// Renames without replacing an existing `to`; false with errno EEXIST when `to` is taken.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef __EMSCRIPTEN__
    // The browser's file system has neither renameat2 nor hard links; the page is the only
    // writer of its folder, so nothing can take the name between the look and the rename.
    struct stat taken {};
    if (::lstat(to.c_str(), &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot rename without replacing: a hard link fails on a taken name too.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    return ::unlink(from.c_str()) == 0;
#endif
}

}  // namespace

ReadResult ReadWholeFile(const std::filesystem::path& path) {
    // Non-blocking, so that a FIFO in the file's place cannot stall the open; the type is
    // checked on the open descriptor, so nothing can be swapped in between.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen()) {
        if (errno == ENOENT) return {ReadStatus::Missing, {}, {}};
        return {ReadStatus::Failed, {}, Failure("cannot open", path)};
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return {ReadStatus::Failed, {}, Failure("cannot stat", path)};
    if (!S_ISREG(info.st_mode))
        return {ReadStatus::Failed, {}, "cannot read " + path.string() + ": not a regular file"};
    const std::string tooLarge = "cannot read " + path.string() + ": larger than " +
                                 std::to_string(MAX_READ_BYTES >> 20) + " MiB";
    if (static_cast<unsigned long long>(info.st_size) > MAX_READ_BYTES)
        return {ReadStatus::Failed, {}, tooLarge};
    ReadResult result{ReadStatus::Ok, {}, {}};
    char buffer[8192];
    for (;;) {
        ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            return {ReadStatus::Failed, {}, Failure("cannot read", path)};
        }
        result.text.append(buffer, static_cast<std::size_t>(count));
        if (result.text.size() > MAX_READ_BYTES) return {ReadStatus::Failed, {}, tooLarge};
    }
    return result;
}

std::filesystem::path TempPathFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    return temp;
}

std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                Files::FileCalls& calls) {
    if (IsSpecialFile(target)) return NotRegular(target);
    std::filesystem::path temp = TempPathFor(target);
    std::string error = WriteAndSync(temp, bytes, calls);
    if (error.empty() && Retried([&] { return calls.Rename(temp.c_str(), target.c_str()); }) != 0) {
        error = Failure("cannot rename temporary file over", target);
    }
    if (!error.empty()) {
        if (!IsSpecialFile(temp)) ::unlink(temp.c_str());
        return error;
    }
    return SyncDirectory(DirectoryOf(target), calls);
}

std::string RemoveFileDurably(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return {};
        return Failure("cannot remove", path);
    }
    return SyncDirectory(DirectoryOf(path));
}

std::string MoveAside(const std::filesystem::path& path, std::string_view label,
                      std::filesystem::path& movedTo) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = path;
        candidate += "." + std::string(label) + "-" + std::to_string(n);
        if (RenameNoReplace(path, candidate)) {
            movedTo = candidate;
            return SyncDirectory(DirectoryOf(path));
        }
        if (errno != EEXIST) return Failure("cannot move aside", path);
    }
}

}  // namespace Vellmark::SaveManager
