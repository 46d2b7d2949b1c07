// SessionFile: reads a recorded session (SessionRecording.h) back, whole, before anything of
// it plays. Everything in it is checked first: a file past kMaxFileBytes, a line past
// kMaxLineBytes, a last line without its newline (the recorder stopped mid-write), a header of
// another format version, a frame out of order or a field that is not what it should be is an
// error naming the file and the line ("FILE:LINE: ...").
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/SessionRecording.h"

namespace vellmark {

struct Session {
    SessionHeader header;
    std::vector<SessionFrame> frames;
    std::optional<SessionEnd> end;  // none when the recorded game did not end cleanly
};

struct SessionRead {
    std::optional<Session> session;
    std::string error;  // when there is no session
};

inline constexpr std::size_t kMaxFileBytes = 64u * 1024 * 1024;
inline constexpr std::size_t kMaxLineBytes = 16u * 1024 * 1024;  // a header holds the save

SessionRead ReadSessionFile(const std::filesystem::path& file);
// `source` names the text in errors.
SessionRead ReadSessionText(std::string_view text, const std::string& source);

}  // namespace vellmark
