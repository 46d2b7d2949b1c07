#include "core/LogHelper.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace Vellmark::Helpers {
namespace {

constexpr std::string_view kLambda = "::<lambda";
constexpr std::string_view kOperator = "operator";

bool IdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Where the keyword "operator" starts (an operator's name may hold spaces and brackets), or
// the end of `name` when it names no operator.
size_t OperatorStart(std::string_view name) {
    for (size_t at = name.rfind(kOperator); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : name.rfind(kOperator, at - 1)) {
        size_t after = at + kOperator.size();
        bool starts = at == 0 || !IdentifierChar(name[at - 1]);
        bool ends = after == name.size() || !IdentifierChar(name[after]);
        if (starts && ends) return at;
    }
    return name.size();
}

// The compiler's function signature cut down to the qualified name: no return type, no
// parameters, no template bindings; a lambda stands for the function around it.
std::string_view QualifiedName(std::string_view signature) {
    if (size_t with = signature.find(" [with "); with != std::string_view::npos)
        signature = signature.substr(0, with);
    for (size_t lambda; (lambda = signature.rfind(kLambda)) != std::string_view::npos;)
        signature = signature.substr(0, lambda);
    if (size_t close = signature.rfind(')'); close != std::string_view::npos) {
        int depth = 0;
        for (size_t i = close + 1; i-- > 0;) {
            if (signature[i] == ')') ++depth;
            if (signature[i] == '(' && --depth == 0) {
                signature = signature.substr(0, i);
                break;
            }
        }
    }
    // The name is the last word outside template brackets; an operator's name may hold spaces.
    int depth = 0;
    for (size_t i = OperatorStart(signature); i-- > 0;) {
        char c = signature[i];
        if (c == '>') ++depth;
        if (c == '<') --depth;
        if (c == ' ' && depth == 0) return signature.substr(i + 1);
    }
    return signature;
}

// Where the class ends and the method begins: the last "::" outside template brackets.
size_t LastScope(std::string_view name) {
    int depth = 0;
    for (size_t i = OperatorStart(name); i-- > 1;) {
        char c = name[i];
        if (c == '>') ++depth;
        if (c == '<') --depth;
        if (c == ':' && name[i - 1] == ':' && depth == 0) return i - 1;
    }
    return std::string_view::npos;
}

std::string Dotted(std::string_view name) {
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        bool scope = name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':';
        dotted += scope ? '.' : name[i];
        if (scope) ++i;
    }
    return dotted;
}

// Like C#'s RoundToInt: half to even, and an int whatever the float.
int32_t RoundChannel(float channel) {
    double scaled = std::nearbyint(static_cast<double>(channel * 255.0f));
    if (std::isnan(scaled)) return 0;
    if (scaled >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (scaled <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(scaled);
}

}  // namespace

LogHelper::CallerDetails LogHelper::GetCallingMethodDetails(const Core::SourceLocation& caller) {
    std::string_view name = QualifiedName(caller.function_name());
    CallerDetails details;
    details.lineNumber = static_cast<int>(caller.line());
    size_t scope = LastScope(name);
    if (scope == std::string_view::npos) {
        details.methodName = std::string(name);
        return details;
    }
    details.className = Dotted(name.substr(0, scope));
    details.methodName = std::string(name.substr(scope + 2));
    return details;
}

std::string LogHelper::ColorToHex(const glm::vec4& color) {
    std::string hex = "#";
    for (float channel : {color.r, color.g, color.b}) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%02X", static_cast<uint32_t>(RoundChannel(channel)));
        hex += digits;
    }
    return hex;
}

std::string LogHelper::GetColoredLogStr(std::string_view message, const glm::vec4& logColor,
                                        const Core::SourceLocation& caller) {
    CallerDetails details = GetCallingMethodDetails(caller);
    return "<color=" + ColorToHex(logColor) + ">[[" + details.className + "." + details.methodName +
           "] [Line:" + std::to_string(details.lineNumber) + "]] \u27A1 " + std::string(message) +
           "</color>";
}

void LogHelper::Write(engine::LogLevel level, std::string_view message, const glm::vec4& logColor,
                      const Core::SourceLocation& caller) {
    engine::Log::Write(level, GetColoredLogStr(message, logColor, caller));
}

}  // namespace Vellmark::Helpers
