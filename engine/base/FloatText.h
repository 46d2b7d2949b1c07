// FloatText: the shortest text that reads back as the same float ("0.1", "3", "1e+20"), as
// std::to_chars writes it. Emscripten's libc++ has no float to_chars; there the fewest %g
// digits that read back (a float needs at most 9) give the same text.
#pragma once

#include <string>

namespace engine {

// NaN and the infinities come out as "nan", "inf" and "-inf"; callers that store numbers
// keep those out.
std::string ShortestFloatText(float value);

}  // namespace engine
