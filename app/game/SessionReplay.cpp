/*
 * Steps through a recorded session one frame at a time and checks that the game still behaves as
 * it did. For each frame QueueFrame must come before the game's step and CheckFrame after it,
 * because both use next_ and only CheckFrame advances it. The first mismatch fills divergence_,
 * which makes done() true and ends the replay; CheckEnd then keeps that first message.
 */
#include "app/game/SessionReplay.h"

#include <utility>

namespace vellmark {
namespace {

// Where two save texts first part, with a little of each around it.
std::string SaveDifference(const std::optional<std::string>& recorded,
                           const std::optional<std::string>& replayed) {
    if (!recorded || !replayed)
        return std::string("the recording ") + (recorded ? "has" : "has no") +
               " save file, the replay " + (replayed ? "has one" : "has none");
    // When one text is the start of the other, this stops at the shorter one's length, which is
    // still a valid position for substr in both.
    size_t at = 0;
    while (at < recorded->size() && at < replayed->size() && (*recorded)[at] == (*replayed)[at])
        ++at;
    auto around = [at](const std::string& text) {
        // A difference at byte 100 shows bytes 80 to 139; one at byte 5 shows the text from its
        // start.
        size_t from = at > 20 ? at - 20 : 0;
        return "\"" + text.substr(from, 60) + "\"";
    };
    return "the save files differ from byte " + std::to_string(at) + ": recorded " +
           around(*recorded) + ", replayed " + around(*replayed);
}

}  // namespace

SessionReplay::SessionReplay(Session session, std::string source)
    : session_(std::move(session)), source_(std::move(source)) {}

float SessionReplay::QueueFrame(engine::Input& input) {
    if (done()) return 0.0f;
    const SessionFrame& frame = session_.frames[static_cast<size_t>(next_)];
    for (const engine::InputEvent& e : frame.events)
        input.Queue(e);
    return frame.delta;
}

bool SessionReplay::CheckFrame(const SessionDigest& digest) {
    // Frames run after the last recorded one have nothing to compare with, so they pass unless the
    // replay had already differed.
    if (done()) return !diverged();
    const SessionFrame& frame = session_.frames[static_cast<size_t>(next_)];
    if (frame.digest) expected_ = *frame.digest;
    ++next_;
    if (digest == expected_) return true;
    // The header is line 1, so frame N is on line N + 2.
    divergence_ = source_ + ": the replay differs at frame " + std::to_string(frame.frame) +
                  " (line " + std::to_string(frame.frame + 2) + "): recorded " +
                  expected_.Describe() + "; replayed " + digest.Describe();
    return false;
}

bool SessionReplay::CheckEnd(const SessionDigest& digest, const std::optional<std::string>& save) {
    if (diverged()) return false;
    // Stopped early (a window closed), or recorded by a game that did not end cleanly.
    if (next_ < frameCount() || !session_.end) return true;
    const SessionEnd& end = *session_.end;
    const std::string where =
        source_ + ": the replay ends differently (line " + std::to_string(end.frames + 2) + "): ";
    // The save texts are compared only when the digests agree, so the message names the digest
    // first when both differ.
    if (digest != end.digest)
        divergence_ =
            where + "recorded " + end.digest.Describe() + "; replayed " + digest.Describe();
    else if (save != end.save)
        divergence_ = where + SaveDifference(end.save, save);
    return !diverged();
}

}  // namespace vellmark
