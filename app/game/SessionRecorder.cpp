#include "app/game/SessionRecorder.h"

#include "engine/base/Log.h"

namespace vellmark {

std::unique_ptr<SessionRecorder> SessionRecorder::ToFile(const std::filesystem::path& file,
                                                         SessionHeader header, std::string* error) {
    std::unique_ptr<SessionRecorder> recorder(new SessionRecorder(std::move(header)));
    recorder->file_ = file;
    recorder->out_.open(file, std::ios::binary | std::ios::trunc);
    if (!recorder->out_) {
        if (error) *error = "cannot write the recording " + file.string();
        return nullptr;
    }
    return recorder;
}

std::unique_ptr<SessionRecorder> SessionRecorder::InMemory(SessionHeader header) {
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(std::move(header)));
}

void SessionRecorder::Write(const std::string& line) {
    if (out_.is_open()) {
        out_ << line << '\n';
        out_.flush();
        return;
    }
    if (full_) return;
    // The extra 1 is the newline. A line that does not fit is dropped whole, and so is every later
    // one, even a shorter one, so the text has no gap in the middle.
    if (memory_.size() + line.size() + 1 > kMaxMemoryBytes) {
        full_ = true;
        engine::Log::Warning("the session's recording is full (" + std::to_string(kMaxMemoryBytes) +
                             " bytes); it stops at frame " + std::to_string(frame_));
        return;
    }
    memory_ += line;
    memory_ += '\n';
}

void SessionRecorder::Begin() {
    Write(HeaderLine(header_));
}

void SessionRecorder::TakeEvents(std::span<const engine::InputEvent> events) {
    events_.insert(events_.end(), events.begin(), events.end());
}

void SessionRecorder::EndFrame(float delta, const SessionDigest& digest) {
    if (finished_) return;
    SessionFrame frame{frame_, delta, std::move(events_), std::nullopt};
    // last_ starts empty and an empty optional equals no digest, so frame 0 always carries one.
    if (digest != last_) frame.digest = last_ = digest;
    Write(FrameLine(frame));
    // A moved-from vector has unspecified contents, so it is emptied before the next frame adds to
    // it.
    events_.clear();
    ++frame_;
}

void SessionRecorder::Finish(const SessionDigest& digest, std::optional<std::string> save) {
    if (finished_) return;
    Write(EndLine({frame_, digest, std::move(save)}));
    finished_ = true;
    if (out_.is_open()) out_.close();
}

}  // namespace vellmark
