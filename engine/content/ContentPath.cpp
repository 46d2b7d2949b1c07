/*
 * Splits the work between a purely textual test that never touches the disk and a walk that
 * follows symbolic links by hand. The walk keeps a stack of settled components and a queue of
 * pending ones. A link's target goes to the front of the queue, so it is resolved before the rest
 * of the path.
 */
#include "engine/content/ContentPath.h"

#include <sys/stat.h>

#include <cstdio>
#include <deque>
#include <system_error>
#include <utility>
#include <vector>

namespace engine::content {
namespace {

// As the kernel's own bound on links in one lookup.
constexpr int kMaxLinks = 40;

bool IsControl(char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
    // characters without this cast.
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

std::filesystem::path Join(const std::filesystem::path& base,
                           const std::vector<std::string>& parts) {
    std::filesystem::path out = base;
    for (const std::string& part : parts)
        out /= part;
    return out;
}

void PushFront(std::deque<std::string>& todo, const std::filesystem::path& path) {
    std::vector<std::string> parts;
    for (const auto& part : path)
        parts.push_back(part.string());
    // Inserting the parts as one block keeps their order: "a/b" before a pending "c" leaves a, b,
    // c.
    todo.insert(todo.begin(), parts.begin(), parts.end());
}

}  // namespace

std::string PrintablePath(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (!IsControl(c)) {
            out += c;
            continue;
        }
        // Four characters such as \x1f plus the terminating NUL.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
        out += hex;
    }
    return out;
}

std::string ContentPathProblem(std::string_view path) {
    const std::string quoted = "'" + PrintablePath(path) + "'";
    for (size_t i = 0; i < path.size(); ++i)
        if (IsControl(path[i]))
            return quoted + " has a control character at byte " + std::to_string(i);
    // Normalizing leaves ".." only at the front of a relative path, so testing the first component
    // is enough: "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and is refused.
    std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
    if (normal.empty() || !normal.is_relative() || normal.has_root_name() ||
        *normal.begin() == "..")
        return quoted + " is not a path inside the content folder";
    return "";
}

std::optional<std::filesystem::path> ResolveBeneath(const std::filesystem::path& root,
                                                    std::string_view path, std::string& why) {
    auto refuse = [&why](std::string text) {
        why = std::move(text);
        return std::optional<std::filesystem::path>();
    };
    std::error_code ec;
    std::filesystem::path base = std::filesystem::canonical(root, ec);
    if (ec) base = root;  // a missing folder: the open says so
    const std::string outside =
        "'" + PrintablePath(path) + "' leads outside the content folder through a symbolic link";
    std::vector<std::string> inside;  // walked components below base, none of them a link
    std::deque<std::string> todo;
    PushFront(todo, std::filesystem::path(path));
    int links = 0;
    while (!todo.empty()) {
        std::string part = std::move(todo.front());
        todo.pop_front();
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Links are already followed here, so ".." leaves the link's target, not the folder
            // holding the link: with a -> x/y, "a/../f" gives x/f.
            if (inside.empty()) return refuse(outside);
            inside.pop_back();
            continue;
        }
        std::filesystem::path at = Join(base, inside) / part;
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            inside.push_back(std::move(part));
            continue;
        }
        // Also ends cycles, since a link to itself would refill the queue forever.
        if (++links > kMaxLinks)
            return refuse("'" + PrintablePath(path) + "' passes more than " +
                          std::to_string(kMaxLinks) + " symbolic links");
        std::filesystem::path target = std::filesystem::read_symlink(at, ec);
        if (ec) return refuse("'" + PrintablePath(path) + "': " + ec.message());
        if (target.is_absolute()) {
            // With base /c, a target /c/x gives x and restarts from the base, while /d gives ../d
            // and is refused. A relative target continues from the link's own folder, which
            // `inside` still names.
            std::filesystem::path below = target.lexically_normal().lexically_relative(base);
            if (below.empty() || *below.begin() == "..") return refuse(outside);
            inside.clear();
            target = below;
        }
        PushFront(todo, target);
    }
    return Join(base, inside);
}

}  // namespace engine::content
