// LogHelper: log lines that say where they come from, in a colour of the caller's choosing.
//
// Each line reads "<color=#RRGGBB>[[Class.Method] [Line:N]] ➡ message</color>": the class
// (namespace-qualified, dotted like the engine's type names), method and line of the code
// that called Log, Warning or Error, taken from std::source_location at the call. A call from
// a free function has an empty class; one from a lambda names the function around it. The
// engine log keeps the colour with the entry, so the terminal and the debug console show it.
//
// Colour channels are scaled by 255 and rounded half to even (127.5 → 128, 0.5 → 0), and not
// clamped: above 1 a channel can take three hex digits, below 0 it shows as eight (the
// 32-bit two's complement); alpha plays no part.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "core/SourceLocation.h"
#include "core/TextOf.h"
#include "engine/base/Log.h"

namespace Vellmark::Helpers {

class LogHelper {
public:
    LogHelper() = delete;

    // Any message, as TextOf writes it: an absent one (nullptr, a null pointer, an empty
    // optional) is the empty text.
    template <class T>
    static void Log(const T& message, const glm::vec4& logColor,
                    Core::SourceLocation caller = Core::SourceLocation::current()) {
        Write(engine::LogLevel::Info, TextOf(message), logColor, caller);
    }
    static void Warning(std::string_view message, const glm::vec4& logColor,
                        Core::SourceLocation caller = Core::SourceLocation::current()) {
        Write(engine::LogLevel::Warning, message, logColor, caller);
    }
    static void Error(std::string_view message, const glm::vec4& logColor,
                      Core::SourceLocation caller = Core::SourceLocation::current()) {
        Write(engine::LogLevel::Error, message, logColor, caller);
    }

    // The caller's method, declaring class and line, as the lines show them.
    struct CallerDetails {
        std::string methodName;
        std::string className;
        int lineNumber = 0;
    };
    static CallerDetails GetCallingMethodDetails(const Core::SourceLocation& caller);
    // "#RRGGBB" as described above.
    static std::string ColorToHex(const glm::vec4& color);

private:
    static void Write(engine::LogLevel level, std::string_view message, const glm::vec4& logColor,
                      const Core::SourceLocation& caller);
    static std::string GetColoredLogStr(std::string_view message, const glm::vec4& logColor,
                                        const Core::SourceLocation& caller);
};

}  // namespace Vellmark::Helpers
