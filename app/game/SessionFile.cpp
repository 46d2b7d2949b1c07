#include "app/game/SessionFile.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "app/game/LevelNumber.h"
#include "app/game/SessionEvents.h"
#include "daily/UtcDay.h"
#include "engine/render/RenderQuality.h"
#include "services/json/JsonLimits.h"

namespace vellmark {
namespace {

using Json = nlohmann::json;

// A frame's delta past a second is no frame the game runs (it caps its own at a tenth).
constexpr double kLongestDelta = 1.0;
// Inclusive: a list of exactly 10000 events is still read.
constexpr size_t kMostEventsInAFrame = 10000;

// Carries only the reason, since the readers do not know which line they are on. It has no
// standard exception as its base, so the catch in ReadSessionText takes refusals alone and lets
// other errors, such as a failed allocation, pass through.
class LineError {
public:
    explicit LineError(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Marked noreturn because callers use a value right after its check, with no else or return in
// between.
[[noreturn]] void Refuse(std::string text) {
    throw LineError(std::move(text));
}

// The result refers into `json`, so the parsed line must outlive it. The key is tested first
// because operator[] on a const object requires the key to exist.
const Json& Field(const Json& json, const char* key) {
    if (!json.is_object() || !json.contains(key))
        Refuse(std::string("no \"") + key + "\" in the line");
    return json[key];
}

bool Flag(const Json& options, const char* key) {
    const Json& value = Field(options, key);
    if (!value.is_boolean()) Refuse(std::string("\"") + key + "\" must be true or false");
    return value.get<bool>();
}

// Only a written null means none; a missing key is refused by Field, so a line that lost the key
// is not taken for one without a save.
std::optional<std::string> TextOrNull(const Json& json, const char* key) {
    const Json& value = Field(json, key);
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) Refuse(std::string("\"") + key + "\" must be a text or null");
    return value.get<std::string>();
}

void ReadSize(const Json& options, SessionOptions& out) {
    const Json& size = Field(options, "size");
    int w = 0, h = 0;
    char tail = 0;
    // The trailing %c catches anything after the height: "720x1280" fills two values and passes,
    // "720x1280p" fills three and "720" just one, and both are refused.
    bool read = size.is_string() &&
                std::sscanf(size.get<std::string>().c_str(), "%dx%d%c", &w, &h, &tail) == 2;
    if (!read || w < 120 || h < 120 || w > 4096 || h > 4096)
        Refuse("\"size\" must be WxH, each side 120 to 4096");
    out.width = w;
    out.height = h;
}

SessionOptions ReadOptions(const Json& options) {
    SessionOptions out;
    const Json& level = Field(options, "level");
    // Compared as long long, so a number too large for an int is refused here and not cut down by
    // the get<int> below.
    if (!level.is_number_integer() || level.get<long long>() < 0 ||
        level.get<long long>() > kMaxLevelNumber)
        Refuse("\"level\" must be 0 (resume) or a level number");
    out.level = level.get<int>();
    ReadSize(options, out);
    const Json& quality = Field(options, "quality");
    // Parsed only to see that the word is known; the options keep it as text.
    if (!quality.is_string() || !engine::render::ParseQualityRequest(quality.get<std::string>()))
        Refuse("\"quality\" must be low, high or auto");
    out.quality = quality.get<std::string>();
    out.autoplay = Flag(options, "autoplay");
    out.dev = Flag(options, "dev");
    out.testPanel = Flag(options, "testPanel");
    out.captureHand = Flag(options, "captureHand");
    // Recordings made before the daily board have no date.
    if (options.contains("date")) {
        // An empty text is accepted as it stands; any other must parse as a day.
        const Json& date = options["date"];
        if (!date.is_string() ||
            (!date.get<std::string>().empty() && !Daily::ParseUtcDay(date.get<std::string>())))
            Refuse("\"date\" must be a date YYYY-MM-DD");
        out.date = date.get<std::string>();
    }
    return out;
}

SessionHeader ReadHeader(const Json& line) {
    if (!line.is_object() || !line.contains(kRecordingVersionKey))
        Refuse("not a vellmark recording: the first line has no \"" +
               std::string(kRecordingVersionKey) + "\"");
    const Json& version = line[kRecordingVersionKey];
    // The version is tested before the other fields, so a recording in another format is refused
    // for its version and not for some field it lacks.
    if (!version.is_number_integer() || version.get<long long>() != SessionHeader::kVersion)
        Refuse("format version " + version.dump() + ", this game reads version " +
               std::to_string(SessionHeader::kVersion));
    SessionHeader header;
    const Json& content = Field(line, "content");
    if (!content.is_string()) Refuse("\"content\" must be a text");
    header.contentHash = content.get<std::string>();
    header.options = ReadOptions(Field(line, "options"));
    const Json& seed = Field(line, "seed");
    // A negative or fractional seed fails the first test, and 4294967295 is the highest one taken,
    // so the conversion to uint32_t loses nothing.
    if (!seed.is_number_unsigned() || seed.get<unsigned long long>() > 0xFFFFFFFFull)
        Refuse("\"seed\" must be a 32-bit unsigned number");
    header.seed = seed.get<uint32_t>();
    header.save = TextOrNull(line, "save");
    header.remoteConfig = TextOrNull(line, "remoteConfig");
    return header;
}

SessionDigest ReadDigest(const Json& json) {
    std::string why;
    std::optional<SessionDigest> digest = DigestFromJson(json, &why);
    if (!digest) Refuse(why);
    return *digest;
}

SessionFrame ReadFrame(const Json& line, int expected) {
    SessionFrame frame;
    const Json& f = Field(line, "f");
    // Frames count up from 0 without gaps: after frames 0 and 1 only frame 2 is taken, so a lost,
    // repeated or swapped line shows at once.
    if (!f.is_number_integer() || f.get<long long>() != expected)
        Refuse("frame " + f.dump() + " where frame " + std::to_string(expected) + " belongs");
    frame.frame = expected;
    const Json& dt = Field(line, "dt");
    // The range is tested on the double, before it is narrowed to the frame's float. A delta of
    // exactly 0 or 1 is accepted.
    if (!dt.is_number() || !std::isfinite(dt.get<double>()) || dt.get<double>() < 0.0 ||
        dt.get<double>() > kLongestDelta)
        Refuse("\"dt\" must be a frame delta from 0 to 1 s");
    frame.delta = dt.get<float>();
    // Field has already refused a line that is not an object, so contains can be asked directly.
    // Without an "e" the frame simply has no events.
    if (line.contains("e")) {
        const Json& events = line["e"];
        if (!events.is_array() || events.size() > kMostEventsInAFrame)
            Refuse("\"e\" must be a list of at most " + std::to_string(kMostEventsInAFrame) +
                   " events");
        std::string why;
        for (const Json& e : events) {
            std::optional<engine::InputEvent> event = EventFromJson(e, &why);
            if (!event) Refuse(why);
            frame.events.push_back(*event);
        }
    }
    if (line.contains("d")) frame.digest = ReadDigest(line["d"]);
    // Later frames may go without a digest; the first may not.
    if (expected == 0 && !frame.digest) Refuse("frame 0 has no digest \"d\"");
    return frame;
}

SessionEnd ReadEnd(const Json& body, int framesRead) {
    SessionEnd end;
    const Json& frames = Field(body, "frames");
    // Finds frames missing just before the end line, which the frame order cannot show: after
    // frames 0 to 119 the end must say 120.
    if (!frames.is_number_integer() || frames.get<long long>() != framesRead)
        Refuse("the end counts " + frames.dump() + " frames, the file has " +
               std::to_string(framesRead));
    end.frames = framesRead;
    end.digest = ReadDigest(Field(body, "d"));
    end.save = TextOrNull(body, "save");
    return end;
}

Json ParseLine(std::string_view text) {
    Vellmark::BoundedJson::JsonLimits limits{kMaxLineBytes, 8, kMaxLineBytes};
    Vellmark::BoundedJson::JsonFault fault = Vellmark::BoundedJson::CheckJson(text, limits);
    // A fault that has no place is reported by its problem alone, without a leading colon.
    if (fault) Refuse(fault.place.empty() ? fault.problem : fault.place + ": " + fault.problem);
    return Json::parse(text);
}

void ReadLine(std::string_view text, Session& session, int lineNumber) {
    // Tested before parsing, so whatever follows the end line is refused, even an empty line.
    if (session.end) Refuse("a line after the end line");
    Json line = ParseLine(text);
    if (lineNumber == 1) {
        session.header = ReadHeader(line);
        return;
    }
    // Serves both kinds of line: it is the number the next frame must have and the total the end
    // line must state.
    int framesRead = static_cast<int>(session.frames.size());
    if (line.is_object() && line.contains("end"))
        session.end = ReadEnd(line["end"], framesRead);
    else
        session.frames.push_back(ReadFrame(line, framesRead));
}

}  // namespace

SessionRead ReadSessionText(std::string_view text, const std::string& source) {
    // Checked here as well as in ReadSessionFile, because a text can also be handed in directly.
    if (text.size() > kMaxFileBytes)
        return {std::nullopt, source + ": " + std::to_string(text.size()) +
                                  " bytes, more than a recording may have (" +
                                  std::to_string(kMaxFileBytes) + ")"};
    Session session;
    int lineNumber = 0;
    size_t at = 0;
    try {
        while (at < text.size()) {
            ++lineNumber;
            // `at` is the start of the line and the newline is not part of it. For "A\nB\n" the
            // lines start at 0 and 2, then `at` becomes 4, the size, and the loop ends.
            size_t newline = text.find('\n', at);
            std::string_view line = text.substr(
                at, newline == std::string_view::npos ? std::string_view::npos : newline - at);
            if (line.size() > kMaxLineBytes)
                Refuse("a line longer than " + std::to_string(kMaxLineBytes) + " bytes");
            // Refused before ReadLine, so a last line without its newline is not taken even when
            // its JSON happens to be complete.
            if (newline == std::string_view::npos)
                Refuse("the last line is cut short (no newline): the recording was not finished");
            ReadLine(line, session, lineNumber);
            at = newline + 1;
        }
    } catch (const LineError& e) {
        return {std::nullopt, source + ":" + std::to_string(lineNumber) + ": " + e.text()};
    }
    if (lineNumber == 0) return {std::nullopt, source + ": empty, not a recording"};
    if (session.frames.empty())
        return {std::nullopt, source + ":" + std::to_string(lineNumber + 1) + ": no frames"};
    return {std::move(session), ""};
}

SessionRead ReadSessionFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return {std::nullopt, file.string() + ": cannot read it (" + error.message() + ")"};
    // Tested before the buffer is made, so an oversized file is refused without allocating memory
    // for it.
    if (size > kMaxFileBytes)
        return {std::nullopt, file.string() + ": " + std::to_string(size) +
                                  " bytes, more than a recording may have (" +
                                  std::to_string(kMaxFileBytes) + ")"};
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // The read fails when fewer bytes arrive than file_size gave, so a file that shrank in between
    // is refused. An empty file passes here and is refused as empty by ReadSessionText.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
        return {std::nullopt, file.string() + ": cannot read it"};
    return ReadSessionText(text, file.string());
}

}  // namespace vellmark
