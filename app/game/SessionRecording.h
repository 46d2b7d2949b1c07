// SessionRecording: a played session as JSON Lines, the file --record writes and --replay
// reads back.
//
// Line 1, the header: the format version, the content folder's hash, what the command line
// asked for that changes the play (level, size, quality, autoplay, the developer tools), the
// random seed, and the save folder's starting state (save.json's text, or null when there was
// none; the same for remote-config.json):
//   {"vellmark-recording":1,"content":"fnv1a64:...","options":{...},"seed":N,"save":null,...}
// Then a line per frame of the game scene, counted from 0: its time delta, the input events
// it took (only when it took some) and the state digest (on frame 0 and whenever it changed):
//   {"f":12,"dt":0.016666668,"e":[{"t":"pointer-down","b":0,"x":270,"y":480}],"d":[1,0,5,3,0]}
// Last, once the session ended cleanly, the final digest and save.json's text:
//   {"end":{"frames":N,"d":[...],"save":"..."}}
// Positions are the input's own: screen pixels, origin at the bottom left.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace vellmark {

// What a frame's end looks like from outside the board: the level as the player counts, the
// levels won, the screws still pinned, the tiles not yet removed and the stored gold.
struct SessionDigest {
    int level = 0;
    int won = 0;
    int screws = 0;
    int tiles = 0;
    float gold = 0.0f;

    bool operator==(const SessionDigest&) const = default;
    // "level 3, 2 won, 5 screws, 3 tiles, 120 gold"
    std::string Describe() const;
};

// The command line's part in what a session does.
struct SessionOptions {
    int level = 0;  // 0 resumes the stored progress
    int width = 540;
    int height = 960;
    std::string quality = "auto";
    bool autoplay = false;
    bool dev = false;
    bool testPanel = false;
    bool captureHand = false;
    std::string date;  // the daily board's today, YYYY-MM-DD; empty: the replay's clock
};

struct SessionHeader {
    static constexpr int kVersion = 1;
    std::string contentHash;
    SessionOptions options;
    uint32_t seed = 0;
    std::optional<std::string> save;  // save.json's text; none when the folder had none
    std::optional<std::string> remoteConfig;
};

struct SessionFrame {
    int frame = 0;
    float delta = 0.0f;
    std::vector<engine::InputEvent> events;
    std::optional<SessionDigest> digest;  // when it changed
};

struct SessionEnd {
    int frames = 0;
    SessionDigest digest;
    std::optional<std::string> save;
};

// The lines, each without its newline.
std::string HeaderLine(const SessionHeader& header);
std::string FrameLine(const SessionFrame& frame);
std::string EndLine(const SessionEnd& end);

}  // namespace vellmark
