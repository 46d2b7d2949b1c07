#include "engine/content/DocumentReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/content/Limits.h"

namespace engine::content {
namespace {

using Json = nlohmann::ordered_json;

// Owns one open file descriptor.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Non-blocking, so that a FIFO put in place of a file cannot stall the open; the type is
// checked on the open descriptor, so the file cannot be swapped in between.
bool ReadRegularFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
    FileHandle fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        problem = errno == ENOENT ? "no such file in the content folder"
                                  : std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "not a regular file";
        return false;
    }
    const std::string tooLarge = "larger than " + std::to_string(kMaxFileBytes >> 20) +
                                 " MiB, the most a content file holds";
    if (static_cast<unsigned long long>(info.st_size) > kMaxFileBytes) {
        problem = tooLarge;
        return false;
    }
    char buffer[8192];
    for (;;) {
        ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0) return true;
        if (count < 0) {
            if (errno == EINTR) continue;
            problem = std::string("cannot be read: ") + std::strerror(errno);
            return false;
        }
        text.append(buffer, static_cast<size_t>(count));
        if (text.size() > kMaxFileBytes) {  // it grew since it was measured
            problem = tooLarge;
            return false;
        }
    }
}

// `byte` counts the characters read up to and including the one at fault.
std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's message carries its own prefix and position; keep the reason only.
std::string Reason(const std::string& what) {
    std::string reason = what;
    if (size_t tag = reason.find("] ");
        reason.rfind("[json.exception", 0) == 0 && tag != reason.npos)
        reason = reason.substr(tag + 2);
    if (reason.rfind("parse error", 0) == 0)
        if (size_t at = reason.find(": "); at != reason.npos) reason = reason.substr(at + 2);
    return reason;
}

// What a first pass over the text found past a limit: the count of characters up to the
// fault, and the limit it passes.
struct LimitFault {
    size_t at = 0;  // 0: none
    std::string what;
};

// The parser itself does not recurse, but walking, copying and reading the document does:
// refusing deep nesting before a tree is built keeps every later step within the stack. A
// string is measured in the bytes of its text as written, escapes included.
LimitFault PastALimit(const std::string& text) {
    int depth = 0;
    bool inString = false;
    size_t stringStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (i - stringStart > kMaxStringBytes)
                return {i + 1,
                        "a string longer than " + std::to_string(kMaxStringBytes >> 10) + " KiB"};
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
            stringStart = i + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                return {i + 1, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

// Builds the document as nlohmann's own parser does, but keeps the position of every kind of
// error: its out-of-range exception for a number like 1e999 carries none.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit DocumentBuilder(Json& root) : root_(root) {}

    size_t errorAt = 0;
    std::string error;

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override {
        open_.push_back(Place(Json::object()));
        return true;
    }
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool end_object() override {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        open_.push_back(Place(Json::array()));
        return true;
    }
    bool end_array() override {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::json::exception& e) override {
        errorAt = position;
        error = Reason(e.what());
        return false;
    }

private:
    // Only the innermost open container grows, so the pointers to its ancestors stay valid.
    Json* Place(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        Json& slot = parent[key_];  // a repeated key keeps the last value, as nlohmann does
        slot = std::move(value);
        return &slot;
    }
    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }

    Json& root_;
    std::vector<Json*> open_;
    std::string key_;
};

}  // namespace

bool ReadContentFile(const std::filesystem::path& file, const std::string& name, Json& out,
                     std::vector<Error>& errors) {
    std::string text, problem;
    if (!ReadRegularFile(file, text, problem)) {
        errors.push_back({name, "", problem});
        return false;
    }
    return ParseContentText(text, name, out, errors);
}

bool ParseContentText(const std::string& text, const std::string& name, Json& out,
                      std::vector<Error>& errors) {
    if (text.size() > kMaxFileBytes) {
        errors.push_back({name, "",
                          "larger than " + std::to_string(kMaxFileBytes >> 20) +
                              " MiB, the most a content file holds"});
        return false;
    }
    if (LimitFault fault = PastALimit(text); fault.at != 0) {
        errors.push_back({name, LineAndColumn(text, fault.at), fault.what});
        return false;
    }
    Json doc;
    DocumentBuilder builder(doc);
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text, &builder);
    } catch (const nlohmann::json::exception& e) {
        builder.error = Reason(e.what());
    }
    if (!parsed) {
        errors.push_back({name, LineAndColumn(text, builder.errorAt), builder.error});
        return false;
    }
    out = std::move(doc);
    return true;
}

std::string DocumentKind(const Json& doc) {
    if (!doc.is_object()) return "";
    auto it = doc.find("kind");
    return it != doc.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace engine::content
