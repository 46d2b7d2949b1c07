/*
 * Connects the command line to recording and replaying. LoadReplay runs first and, on success,
 * overwrites the options with the recorded ones and leaves the session in options.replaying.
 * AddSession later reads that field to give the game either a replay or a recorder.
 */
#include "app/game/SessionSetup.h"

#include "app/game/ContentHash.h"
#include "app/game/SaveFolder.h"
#include "app/game/SessionFile.h"
#include "engine/render/RenderQuality.h"

namespace vellmark {
namespace {

// The word is read back with ParseQualityRequest on replay, so it has to be one that function
// accepts.
const char* QualityWord(engine::render::QualityRequest quality) {
    switch (quality) {
        case engine::render::QualityRequest::Low:
            return "low";
        case engine::render::QualityRequest::High:
            return "high";
        case engine::render::QualityRequest::Auto:
            break;
    }
    return "auto";
}

SessionHeader HeaderFor(const GameOptions& options) {
    SessionHeader header;
    header.contentHash = HashContentFolder(options.content);
    // The values are matched to SessionOptions by position. Neighbouring fields share a type, so a
    // changed order in that struct would still compile and record values under the wrong names.
    header.options = {options.level,
                      options.width,
                      options.height,
                      QualityWord(options.quality),
                      options.autoplay,
                      options.dev,
                      options.testPanel,
                      options.captureHand,
                      Daily::FormatUtcDay(options.DailyToday())};
    header.save = ReadStoreText();
    header.remoteConfig = ReadRemoteConfigText(options);
    return header;
}

void TakeRecordedOptions(GameOptions& options, const SessionOptions& recorded) {
    options.level = recorded.level;
    options.width = recorded.width;
    options.height = recorded.height;
    options.quality = *engine::render::ParseQualityRequest(recorded.quality);  // checked on read
    options.dev = recorded.dev;
    options.testPanel = recorded.testPanel;
    options.captureHand = recorded.captureHand;
    // A recording without a date leaves the day the options already had.
    if (!recorded.date.empty()) options.date = recorded.date;
    options.autoplay = false;  // its taps are in the recording
}

}  // namespace

// Needs options.replay to be set. The options are changed only after both checks pass, so a
// refused replay leaves them as they were.
bool LoadReplay(GameOptions& options, std::string* message) {
    SessionRead read = ReadSessionFile(*options.replay);
    if (!read.session) {
        *message = "vellmark: " + read.error;
        return false;
    }
    const std::string here = HashContentFolder(options.content);
    if (read.session->header.contentHash != here) {
        *message = "vellmark: " + *options.replay + " was recorded on other content (" +
                   read.session->header.contentHash + ", and " + options.content.string() + " is " +
                   (here.empty() ? "unreadable" : here) +
                   "); its taps would land on other boards, so it is not replayed";
        return false;
    }
    TakeRecordedOptions(options, read.session->header.options);
    // The session is moved out here, so its header has to be used before this line.
    options.replaying = std::make_shared<const Session>(std::move(*read.session));
    return true;
}

bool AddSession(GameAppSetup& setup, const GameOptions& options, std::string* error) {
    // A replay is looked at first, so a run that replays does not record, even when options.record
    // is set.
    if (options.replaying) {
        // The shared session is const, so the replay gets its own copy.
        setup.replay = std::make_unique<SessionReplay>(*options.replaying, *options.replay);
        setup.autoplay = false;
        return true;
    }
    if (!options.record) return true;
    // The header's hash and save text are read before the recording file is opened and emptied.
    // The seed is still 0 here, and the header line is not written until Begin.
    setup.recorder = SessionRecorder::ToFile(*options.record, HeaderFor(options), error);
    return setup.recorder != nullptr;
}

}  // namespace vellmark
