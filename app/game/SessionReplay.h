// SessionReplay: plays a recorded session (SessionFile.h) back into the game.
//
// Before each frame it queues that frame's recorded events into the input, as a window
// queues a player's, and gives the recorded delta to step with; after the frame it compares
// the game's digest with the recorded one (the last one written holds until the next). The
// first difference stops it: divergence() then says at which frame and what differed. Once
// every frame has played, the end compares the final digest and the save file.
#pragma once

#include <optional>
#include <string>

#include "app/game/SessionFile.h"
#include "engine/input/Input.h"

namespace vellmark {

class SessionReplay {
public:
    // `source` names the recording in messages.
    SessionReplay(Session session, std::string source);

    const SessionHeader& header() const { return session_.header; }
    const std::string& source() const { return source_; }
    int framesPlayed() const { return next_; }
    int frameCount() const { return static_cast<int>(session_.frames.size()); }
    bool done() const { return next_ >= frameCount() || diverged(); }

    // The next frame's events, queued; its delta returned.
    float QueueFrame(engine::Input& input);
    // After that frame: false, with divergence() set, when the game differs from the recording.
    bool CheckFrame(const SessionDigest& digest);
    // After the last frame and the game's quit. A recording without an end line has nothing
    // to compare and passes.
    bool CheckEnd(const SessionDigest& digest, const std::optional<std::string>& save);

    bool diverged() const { return !divergence_.empty(); }
    const std::string& divergence() const { return divergence_; }

private:
    Session session_;
    std::string source_;
    int next_ = 0;
    SessionDigest expected_;
    std::string divergence_;
};

}  // namespace vellmark
