// FloatText: floats to text and back as std::to_chars and std::from_chars do: the shortest text
// that reads back as the same float ("0.1", "3", "1e+20"). Emscripten's libc++ has neither for
// floats; there printf's shortest form that reads back, plain or with an exponent as to_chars
// would choose, gives the same text, and strtof reads it.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The whole text as a float, as std::from_chars reads it (no leading space or '+'; "inf" and
// "nan" read as such); false for anything else, "12abc" and "" included.
bool ParseFloatText(std::string_view text, float& out);

// NaN and the infinities come out as "nan", "inf" and "-inf"; callers that store numbers
// keep those out.
std::string ShortestFloatText(float value);
// The same text made with printf and strtof alone: what ShortestFloatText uses where the
// library has no to_chars for floats; here so the native tests hold it to to_chars.
std::string ShortestFloatTextByPrintf(float value);

}  // namespace engine
