/*
 * Converts numbers, colours and rotations between JSON and engine values, and names types for
 * error messages. The readers check range and shape before storing a value; the writers choose
 * forms that stay short and stable over repeated saves.
 */
#include "engine/content/Codec.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/base/FloatText.h"
#include "engine/base/TypeName.h"
#include "engine/core/MathUtil.h"

namespace engine::content {

Json WriteFloat(float value) {
    if (!std::isfinite(value)) return 0.0;
    double shortest = std::strtod(ShortestFloatText(value).c_str(), nullptr);
    // Below 1e15 a whole double is exact and fits a long long; larger values stay doubles.
    if (shortest == std::floor(shortest) && std::fabs(shortest) < 1e15)
        return static_cast<long long>(shortest);  // "3", not "3.0"
    return shortest;
}

bool ReadInt(const Json& j, int& out, ReadContext& ctx, const std::string& ptr) {
    if (!j.is_number_integer()) return ctx.Fail(ptr, "expected an integer");
    // Signed and unsigned values are tested apart: 18446744073709551615 read as signed would turn
    // into -1 and pass.
    bool fits = j.is_number_unsigned()
                    ? j.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()}
                    : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          j.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) return ctx.Fail(ptr, "expected an integer that fits in 32 bits");
    out = j.get<int>();
    return true;
}

bool ReadFloats(const Json& j, float* out, int count, ReadContext& ctx, const std::string& ptr) {
    const char* what = count == 1   ? "expected a number"
                       : count == 2 ? "expected a list of 2 numbers"
                       : count == 3 ? "expected a list of 3 numbers"
                                    : "expected a list of 4 numbers";
    if (!j.is_array() || j.size() != static_cast<size_t>(count)) return ctx.Fail(ptr, what);
    for (int i = 0; i < count; ++i) {
        if (!j[i].is_number()) return ctx.Fail(ptr, what);
        // Read as a double first, so that 1e39 is caught before the narrowing cast. Elements
        // before a bad one have already been stored in `out`.
        double value = j[i].get<double>();
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
            return ctx.Fail(ptr, "expected a number within the range of a float");
        out[i] = static_cast<float>(value);
    }
    return true;
}

// Takes "#" with six or eight hex digits; without the last pair alpha is 1. "#FF8000" gives 1,
// about 0.502, 0 and 1. `out` is untouched on failure.
bool ReadColour(const std::string& text, glm::vec4& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // Parsing "1G" succeeds but stops after one digit, so the end is checked as well.
        if (ec != std::errc() || end != text.data() + i + 2) return false;
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

Json WriteEuler(glm::quat rotation) {
    glm::vec3 e = QuatToEuler(rotation);
    Json out = Json::array();
    for (int i = 0; i < 3; ++i) {
        // Euler angles out of a quaternion carry noise in the last digits; rounding keeps a
        // saved file stable when it is loaded and saved again.
        float v = std::round(e[i] * 1e4f) / 1e4f;
        // Rounding can reach a full turn: 359.99997 becomes 360 and is written as 0.
        if (v >= 360.0f) v -= 360.0f;
        if (v == 0.0f) v = 0.0f;  // no "-0"
        out.push_back(WriteFloat(v));
    }
    return out;
}

glm::quat ReadEuler(const float degrees[3]) {
    return EulerToQuat({degrees[0], degrees[1], degrees[2]});
}

// Prefers the registered class name, then the registered enum name, and falls back to the C++ type
// name.
std::string TypeLabel(const std::type_info& type) {
    if (const ClassType* t = TypeRegistry::Instance().Find(std::type_index(type))) return t->name;
    if (const EnumType* e = TypeRegistry::Instance().FindEnum(std::type_index(type)))
        return e->name;
    return DottedTypeName(type);
}

}  // namespace engine::content
