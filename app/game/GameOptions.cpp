/*
 * Turns the program's arguments into a GameOptions, or into a text to print and an exit code.
 * Describe binds options either straight to a GameOptions field or to a string in Words, and
 * attaches validators that run the same text readers which convert those strings later.
 * ParseCommandLine sets the content default, lets CLI11 parse, then picks the run mode and
 * converts the words. Because the checks have passed by then, it dereferences the readers' results
 * without testing them. Conflicts with --replay are looked for last, among the options actually
 * given.
 */
#include "app/game/GameOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "app/game/LevelNumber.h"
#include "daily/UtcDay.h"
#include "engine/base/FloatText.h"

namespace vellmark {
namespace {

// Accepts a whole decimal integer with nothing around it: from_chars skips no blanks and takes no
// plus sign, and ptr must reach the end. So "12" passes while "", " 12", "+12" and "12x" fail. A
// false return can still have changed out: "12x" leaves 12 there.
bool ToInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The isfinite test turns away infinities and NaN, so the range checks and tap pixels built on
// this see finite numbers.
bool ToFloat(const std::string& text, float& out) {
    return engine::ParseFloatText(text, out) && std::isfinite(out);
}

// FRAME:X,Y
std::optional<ScriptedTap> ToTap(const std::string& text) {
    // The comma is searched from the colon on, so "5,3:1" finds none and is refused. In
    // "30:270,480" the colon is at 2 and the comma at 6, which gives frame 30 and pixel (270,
    // 480).
    auto colon = text.find(':');
    auto comma = text.find(',', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || comma == std::string::npos) return std::nullopt;
    ScriptedTap tap;
    // A negative frame is refused, but the pixel is not compared with the window or picture size
    // here.
    if (ToInt(text.substr(0, colon), tap.frame) && tap.frame >= 0 &&
        ToFloat(text.substr(colon + 1, comma - colon - 1), tap.pixel.x) &&
        ToFloat(text.substr(comma + 1), tap.pixel.y))
        return tap;
    return std::nullopt;
}

// WxH, each side within the sizes a window or picture may have.
std::optional<std::pair<int, int>> ToSize(const std::string& text) {
    // "540x960" splits at 3 into 540 and 960. The npos test must stay: npos + 1 wraps to 0, so
    // without it "200" would read as 200 by 200.
    auto x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !ToInt(text.substr(0, x), w) || !ToInt(text.substr(x + 1), h))
        return std::nullopt;
    // Both bounds are included: 120x4096 passes, 119x960 does not.
    auto fits = [](int side) {
        return side >= GameOptions::kMinSide && side <= GameOptions::kMaxSide;
    };
    if (!fits(w) || !fits(h)) return std::nullopt;
    return std::make_pair(w, h);
}

// CLI11 takes any next word as a value; a word that names an option is a forgotten value.
const CLI::Validator kNotAnOption(
    [](std::string& value) -> std::string {
        // An empty return accepts the value and any other text is the error shown. The test is for
        // the prefix alone, so "--content --autoplay" fails instead of naming a folder
        // "--autoplay", and so would a path that really starts with two dashes.
        if (value.rfind("--", 0) == 0) return "wants a value, not the option " + value;
        return "";
    },
    "", "not an option");

// Joined to kNotAnOption with &, so a path must satisfy both. It catches an argument that is
// present but empty, such as a quoted shell variable that was not set.
const CLI::Validator kNotEmpty(
    [](std::string& value) -> std::string { return value.empty() ? "wants a path, not ''" : ""; },
    "", "not empty");

const CLI::Validator kSeconds(
    [](std::string& value) -> std::string {
        // Both ends pass, 0 and 86400. The text is left as it was, and CLI11 then converts it into
        // the float the option is bound to.
        float seconds = 0;
        if (ToFloat(value, seconds) && seconds >= 0.0f && seconds <= GameOptions::kMaxSeconds)
            return "";
        return "wants seconds from 0 to " + std::to_string(int(GameOptions::kMaxSeconds)) +
               ", not '" + value + "'";
    },
    "SECONDS", "seconds");

// Rewrites the word to the number it reads as, so CLI11's own integer reading has nothing left
// to interpret (no octal, hex or exponent forms).
const CLI::Validator kLevelNumber(
    [](std::string& value) -> std::string {
        std::optional<int> level = ParseLevelNumber(value);
        if (!level)
            return "wants a level number from 1 to " + std::to_string(kMaxLevelNumber) + ", not '" +
                   value + "'";
        value = std::to_string(*level);
        return "";
    },
    "N", "level number");

const CLI::Validator kTap(
    [](std::string& value) -> std::string {
        // The tap read here is thrown away; the check exists so that ParseCommandLine can
        // dereference ToTap's result for each stored word.
        return ToTap(value) ? "" : "wants FRAME:X,Y, not '" + value + "'";
    },
    "FRAME:X,Y", "tap");

const CLI::Validator kSize(
    [](std::string& value) -> std::string {
        return ToSize(value)
                   ? ""
                   : "wants WIDTHxHEIGHT, each " + std::to_string(GameOptions::kMinSide) + " to " +
                         std::to_string(GameOptions::kMaxSide) + ", not '" + value + "'";
    },
    "WxH", "size");

const CLI::Validator kQuality(
    [](std::string& value) -> std::string {
        return engine::render::ParseQualityRequest(value)
                   ? ""
                   : "wants low, high or auto, not '" + value + "'";
    },
    "low|high|auto", "quality");

const CLI::Validator kDate(
    [](std::string& value) -> std::string {
        // An accepted date stays text, and DailyToday parses it again when asked for the day.
        return Daily::ParseUtcDay(value) ? "" : "wants a date YYYY-MM-DD, not '" + value + "'";
    },
    "YYYY-MM-DD", "date");

// The words each option fills; turned into GameOptions once the whole line has been read.
struct Words {
    // Validators run on given values, not on these defaults, so "auto" and "540x960" must stay
    // readable by ParseQualityRequest and ToSize: ParseCommandLine dereferences both results
    // untested.
    std::string quality = "auto";
    std::string content;
    std::string saveDir;
    std::string remoteConfig;
    std::vector<std::string> taps;
    std::string size = "540x960";
    std::string record;
    std::string replay;
    std::string date;
};

// A replay takes what it plays from the recording; these would contradict it.
constexpr const char* kNotWithReplay[] = {
    "--record",       "--level",         "--autoplay",   "--tap",          "--size",
    "--quality",      "--dev",           "--test-panel", "--capture-hand", "--save-dir",
    "--scratch-save", "--remote-config", "--seconds",    "--screenshot",   "--date"};

void Describe(CLI::App& app, GameOptions& o, Words& words) {
    app.description(
        "Vellmark Screws: tap a screw to spin it out; a plank with no screws and nothing in its "
        "way slides off. Without a display it runs headless.");
    app.footer(
        "Exit codes: 0 done; 1 the game could not start or its run failed, or a replay differed "
        "from its recording; 2 a command line that makes no sense, or a recording that cannot "
        "be replayed (unreadable, another format version, other content); 3 the save folder is in "
        "use by another game (or its lock file "
        "vellmark.lock is not a regular file).\n"
        "vellmark --make-daily YYYY-MM-DD --out FILE [--content DIR] makes that UTC date's proven "
        "daily board into FILE and exits, with no window and no save folder: a line 'daily "
        "progress TRIES MAXTRIES' per try, then 'daily done FILE' (0); 'daily failed: WHY' (1); "
        "a bad date or no --out (2).\n");
    app.add_option("--level", o.level,
                   "start at level N, as the player counts (past the list the game loops); the "
                   "stored progress moves there and goes on from it (default: resume at the "
                   "level the stored progress has reached)")
        ->type_name("N")
        ->check(kLevelNumber);
    // capture_default_str copies the text words.content holds at this moment into the help, so the
    // default has to be set before Describe is called.
    app.add_option("--content", words.content, "the content folder")
        ->type_name("DIR")
        ->check(kNotAnOption & kNotEmpty)
        ->capture_default_str();
    app.add_option("--save-dir", words.saveDir,
                   "keep the save file there (default: $VELLMARK_SAVE_DIR, else "
                   "$XDG_DATA_HOME/vellmark or ~/.local/share/vellmark)")
        ->type_name("DIR")
        ->check(kNotAnOption & kNotEmpty);
    app.add_flag("--scratch-save", o.scratchSave,
                 "play on a fresh store in a temporary folder, removed at exit: the save folder "
                 "is neither written nor locked, so a second game can run beside the one that "
                 "holds it");
    app.add_option("--remote-config", words.remoteConfig,
                   "read the remote values from FILE (default: remote-config.json in the save "
                   "directory, if there is one)")
        ->type_name("FILE")
        ->check(kNotAnOption & kNotEmpty);
    app.add_flag("--autoplay", o.autoplay, "tap the free screws one after another");
    app.add_flag("--dev", o.dev,
                 "offer the test panel (F1, or hold the level label) and the sound keys");
    app.add_flag("--test-panel", o.testPanel, "open the test panel at the start (implies --dev)");
    app.add_flag("--capture-hand", o.captureHand, "show a hand that follows the pointer");
    // An option bound to a vector would otherwise take several words in a row; with extra
    // arguments off, each --tap takes one value and repeats add to the list.
    app.add_option("--tap", words.taps,
                   "tap pixel X,Y (origin top left) at frame FRAME; repeatable")
        ->type_name("FRAME:X,Y")
        ->allow_extra_args(false)
        ->check(kTap);
    // Bound to no variable: ParseCommandLine asks app.count whether it was given.
    app.add_flag("--headless")
        ->description("no window: the null renderer and S seconds of game time");
    // The pointer is kept because --seconds, --boot-frame and --frames below are tied to this
    // option.
    CLI::Option* screenshot =
        app.add_option("--screenshot", o.screenshot,
                       "draw N frames offscreen and write the last as a PNG (wins over "
                       "--headless)")
            ->type_name("FILE.png")
            ->check(kNotAnOption & kNotEmpty);
    // Giving this together with --screenshot is a parse error, since a picture's length is counted
    // in --frames.
    app.add_option("--seconds", o.seconds,
                   "seconds of game time to run without a window, at 60 frames a second")
        ->type_name("S")
        ->check(kSeconds)
        ->capture_default_str()
        ->excludes(screenshot);
    app.add_option("--quality", words.quality,
                   "multisampling and shadow detail: low, high, or auto (low on a software "
                   "rasteriser; screenshots draw high)")
        ->type_name("low|high|auto")
        ->check(kQuality)
        ->capture_default_str();
    app.add_option("--size", words.size,
                   "window, picture or headless screen size in pixels (a window may be given "
                   "another by the desktop)")
        ->type_name("WxH")
        ->check(kSize)
        ->capture_default_str();
    app.add_option("--record", words.record,
                   "write the session to FILE as it is played: every input event with its frame, "
                   "every frame's delta and the starting save (JSON Lines)")
        ->type_name("FILE")
        ->check(kNotAnOption & kNotEmpty);
    app.add_option("--replay", words.replay,
                   "play a recorded session back on a scratch copy of its save, with its "
                   "options, input and deltas; stop at the first difference from the recording "
                   "(exit code 1); --headless replays without a window")
        ->type_name("FILE")
        ->check(kNotAnOption & kNotEmpty);
    app.add_option("--date", words.date,
                   "the UTC day the daily board counts as today (default: the clock's)")
        ->type_name("YYYY-MM-DD")
        ->check(kDate);
    // The range starts at 1, which leaves the field's default 0 to mean that no boot frame was
    // asked for.
    app.add_option("--boot-frame", o.bootFrame,
                   "with --screenshot: the picture is of that frame from the boot scene (the "
                   "loading screen), not of the game")
        ->type_name("N")
        ->check(CLI::Range(1, 3600))
        ->needs(screenshot);
    app.add_option("--frames", o.frames, "frames to draw for --screenshot")
        ->type_name("N")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str()
        ->needs(screenshot);
}

}  // namespace

Daily::UtcDay GameOptions::DailyToday() const {
    // A date that does not parse falls through to the clock, which can matter for options not
    // built by ParseCommandLine. The clock is read at each call, so without a date two calls on
    // either side of midnight UTC give different days.
    if (date)
        if (std::optional<Daily::UtcDay> day = Daily::ParseUtcDay(*date)) return *day;
    return Daily::UtcDayOfUnixTime(std::time(nullptr));
}

int GameOptions::HeadlessFrames() const {
    // Clamped again because seconds is a plain field that code can set without the command line's
    // check. 3 s gives 180 frames, 0.01 s rounds from 0.6 to 1, and the longest run is 86400 * 60
    // = 5184000, which a float holds exactly.
    float clamped = std::clamp(seconds, 0.0f, kMaxSeconds);
    return static_cast<int>(std::lround(clamped * static_cast<float>(kFramesPerSecond)));
}

CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             std::filesystem::path defaultContent) {
    // CLI11 keeps references to these two and writes through them while parsing, so both must
    // outlive the parse.
    GameOptions options;
    Words words;
    words.content = defaultContent.string();
    CLI::App app{"", "vellmark"};
    Describe(app, options, words);
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 pops from the back
    // CallForHelp derives from ParseError, so it has to be caught first; the other way round
    // --help would leave with code 2.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, app.help(), 0};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, e.what(), 2};
    }
    // Screenshot is tested first, which is how it wins when --headless is given too. With neither,
    // the mode stays Windowed.
    if (app.count("--screenshot"))
        options.mode = RunMode::Screenshot;
    else if (app.count("--headless"))
        options.mode = RunMode::Headless;
    options.content = words.content;
    options.quality = *engine::render::ParseQualityRequest(words.quality);  // checked above
    // Copied just when given, so an empty optional keeps meaning "not asked for" and the fallback
    // can apply.
    if (app.count("--save-dir")) options.saveDir = words.saveDir;
    if (app.count("--remote-config")) options.remoteConfig = words.remoteConfig;
    std::tie(options.width, options.height) = *ToSize(words.size);  // checked above
    for (const std::string& text : words.taps)
        options.taps.push_back(*ToTap(text));  // each passed the check above
    if (app.count("--record")) options.record = words.record;
    if (app.count("--replay")) options.replay = words.replay;
    if (app.count("--date")) options.date = words.date;
    // count sees what was typed, not defaults, so "--size 540x960" conflicts although it equals
    // the default. The first conflict in the list's order is the one named. Each name must be
    // registered in Describe, because count throws for an unknown option and this loop is outside
    // the try.
    for (const char* name : kNotWithReplay)
        if (options.replay && app.count(name))
            return {std::nullopt,
                    std::string("--replay takes its options from the recording; not with ") + name,
                    2};
    return {std::move(options), "", 0};
}

}  // namespace vellmark
