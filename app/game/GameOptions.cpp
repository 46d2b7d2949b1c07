#include "app/game/GameOptions.h"

#include <charconv>
#include <cstdio>

namespace vellmark {
namespace {

bool ToInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ToFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// FRAME:X,Y
bool ToTap(const std::string& text, ScriptedTap& tap) {
    auto colon = text.find(':');
    auto comma = text.find(',', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || comma == std::string::npos) return false;
    return ToInt(text.substr(0, colon), tap.frame) && tap.frame >= 0 &&
           ToFloat(text.substr(colon + 1, comma - colon - 1), tap.pixel.x) &&
           ToFloat(text.substr(comma + 1), tap.pixel.y);
}

}  // namespace

const char* Usage() {
    return "usage: vellmark [--level N] [--content DIR] [--save-dir DIR] [--autoplay]\n"
           "                [--tap FRAME:X,Y ...]\n"
           "                [--headless [--seconds S]]\n"
           "                [--screenshot FILE.png [--frames N]]\n"
           "  --level N        start at the N-th level of the level list (default 1)\n"
           "  --headless       no window: null renderer, S seconds of game time (default 3)\n"
           "  --screenshot F   render N frames offscreen (default 60) and write the last as PNG\n"
           "  --tap F:X,Y      tap pixel X,Y (origin top left) at frame F\n"
           "  --autoplay       tap the free screws one after another\n"
           "  --save-dir DIR   keep the save file there (default: $VELLMARK_SAVE_DIR, else\n"
           "                   $XDG_DATA_HOME/vellmark or ~/.local/share/vellmark)\n";
}

std::optional<GameOptions> ParseOptions(const std::vector<std::string>& args,
                                        std::filesystem::path defaultContent, std::string* error) {
    GameOptions options;
    options.content = std::move(defaultContent);
    auto fail = [&](const std::string& message) -> std::optional<GameOptions> {
        if (error) *error = message;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool hasValue = i + 1 < args.size();
        const std::string value = hasValue ? args[i + 1] : std::string();
        if (arg == "--help" || arg == "-h") return fail(Usage());
        if (arg == "--headless") {
            if (options.mode != RunMode::Screenshot) options.mode = RunMode::Headless;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--level") {
            if (!hasValue) return fail(arg + " needs a value");
            if (!ToInt(value, options.level) || options.level < 1)
                return fail("--level wants a level number from 1, not '" + value + "'");
            ++i;
        } else if (arg == "--seconds") {
            if (!hasValue) return fail(arg + " needs a value");
            if (!ToFloat(value, options.seconds) || !(options.seconds >= 0.0f))
                return fail("--seconds wants a number of seconds, not '" + value + "'");
            ++i;
        } else if (arg == "--frames") {
            if (!hasValue) return fail(arg + " needs a value");
            if (!ToInt(value, options.frames) || options.frames < 1)
                return fail("--frames wants a positive frame count, not '" + value + "'");
            ++i;
        } else if (arg == "--screenshot") {
            if (!hasValue) return fail(arg + " needs a value");
            options.mode = RunMode::Screenshot;
            options.screenshot = value;
            ++i;
        } else if (arg == "--content") {
            if (!hasValue) return fail(arg + " needs a value");
            options.content = value;
            ++i;
        } else if (arg == "--save-dir") {
            if (!hasValue) return fail(arg + " needs a value");
            options.saveDir = value;
            ++i;
        } else if (arg == "--tap") {
            if (!hasValue) return fail(arg + " needs a value");
            ScriptedTap tap;
            if (!ToTap(value, tap)) return fail("--tap wants FRAME:X,Y, not '" + value + "'");
            options.taps.push_back(tap);
            ++i;
        } else {
            return fail("unknown argument '" + arg + "'\n" + Usage());
        }
    }
    return options;
}

}  // namespace vellmark
