/*
 * Builds the three kinds of line in a recording from their structs, and the readable form of a
 * digest used in messages. The JSON type keeps keys in the order they are added, so the same data
 * gives the same text each time. Each line is dumped without indentation, and line breaks inside a
 * stored save text are escaped, so one record stays on one line.
 */
#include "app/game/SessionRecording.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/game/SessionEvents.h"

namespace vellmark {
namespace {

using Json = nlohmann::ordered_json;

// Null keeps "there was no file" apart from a file that was there but empty.
Json OrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

}  // namespace

std::string SessionDigest::Describe() const {
    char gold[32];
    // %g drops trailing zeros, so 120.0f reads "120" and 0.5f reads "0.5"; beyond six significant
    // digits it rounds.
    std::snprintf(gold, sizeof gold, "%g", static_cast<double>(this->gold));
    return "level " + std::to_string(level) + ", " + std::to_string(won) + " won, " +
           std::to_string(screws) + " screws, " + std::to_string(tiles) + " tiles, " + gold +
           " gold";
}

std::string HeaderLine(const SessionHeader& header) {
    const SessionOptions& o = header.options;
    Json options = {{"level", o.level},
                    {"size", std::to_string(o.width) + "x" + std::to_string(o.height)},
                    {"quality", o.quality},
                    {"autoplay", o.autoplay},
                    {"dev", o.dev},
                    {"testPanel", o.testPanel},
                    {"captureHand", o.captureHand},
                    {"date", o.date}};
    Json line = {{kRecordingVersionKey, SessionHeader::kVersion},
                 {"content", header.contentHash},
                 {"options", options},
                 {"seed", header.seed},
                 {"save", OrNull(header.save)},
                 {"remoteConfig", OrNull(header.remoteConfig)}};
    return line.dump();
}

std::string FrameLine(const SessionFrame& frame) {
    Json line = {{"f", frame.frame}, {"dt", FloatToJson(frame.delta)}};
    if (!frame.events.empty()) {
        Json events = Json::array();
        for (const engine::InputEvent& e : frame.events)
            events.push_back(EventToJson(e));
        line["e"] = std::move(events);
    }
    // A missing "d" means the digest is the same as on the frame before.
    if (frame.digest) line["d"] = DigestToJson(*frame.digest);
    return line.dump();
}

std::string EndLine(const SessionEnd& end) {
    Json body = {
        {"frames", end.frames}, {"d", DigestToJson(end.digest)}, {"save", OrNull(end.save)}};
    return Json{{"end", body}}.dump();
}

}  // namespace vellmark
