// FloatText: floats to text and back as std::to_chars and std::from_chars do: the shortest text
// that reads back as the same float ("0.1", "3", "1e+20"). Emscripten's libc++ has neither for
// floats; there the fewest %g digits that read back (a float needs at most 9) give the same
// text, and strtof reads it.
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

}  // namespace engine
