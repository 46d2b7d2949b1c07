// SessionRecorder: writes the session being played as a recording (SessionRecording.h), to a
// file as it goes, or in memory for the browser's download.
//
// The game gives it the header once it knows the screen and the seed, then watches the input
// for it: every event a frame takes, from the window, a scripted tap or the autoplay, is
// written with that frame, with the frame's delta and, when it changed, its digest. A file
// is flushed after every frame, so a game that crashes leaves its recording up to that frame.
// A memory recording stops, with one warning, at kMaxMemoryBytes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/game/SessionRecording.h"

namespace vellmark {

class SessionRecorder {
public:
    static constexpr std::size_t kMaxMemoryBytes = 64u * 1024 * 1024;

    // Null, with the reason in *error, when the file cannot be written.
    static std::unique_ptr<SessionRecorder> ToFile(const std::filesystem::path& file,
                                                   SessionHeader header, std::string* error);
    static std::unique_ptr<SessionRecorder> InMemory(SessionHeader header);

    // Filled in by the game before it begins.
    SessionHeader& header() { return header_; }
    void Begin();
    void TakeEvents(std::span<const engine::InputEvent> events);
    void EndFrame(float delta, const SessionDigest& digest);
    // The end line; nothing is written after it.
    void Finish(const SessionDigest& digest, std::optional<std::string> save);

    bool finished() const { return finished_; }
    const std::filesystem::path& file() const { return file_; }
    // What a memory recording holds so far.
    const std::string& text() const { return memory_; }

private:
    explicit SessionRecorder(SessionHeader header) : header_(std::move(header)) {}
    void Write(const std::string& line);

    SessionHeader header_;
    std::filesystem::path file_;
    std::ofstream out_;  // open for a file recording
    std::string memory_;
    bool full_ = false;
    bool finished_ = false;
    int frame_ = 0;
    std::vector<engine::InputEvent> events_;
    std::optional<SessionDigest> last_;
};

}  // namespace vellmark
