// The save file's text format, kept apart from the store so the file layout is readable in one
// place.
//
// A store is one JSON object; each value names its type so a read can tell an int 1 from a
// bool true or a float 1.0:
//
//   {
//     "values": {
//       "SoundsEnabled": { "bool": true },
//       "currentLevel": { "int": 3 },
//       "gold": { "float": 12.5 },
//       "playerName": { "string": "Ada" }
//     },
//     "version": 1
//   }
//
// Floats are written with the fewest digits that read back to the same float, so they round-trip
// bit for bit, -0.0 included. The non-finite ones are strings: "inf", "-inf", "nan" (the usual
// quiet NaN) or "nan:7fc00001" (any other NaN, with its bit pattern in hex). Ints must fit in
// 32 bits. Anything else (another version, an unknown type name, a value of the wrong kind) makes
// the whole file wrong-shaped rather than silently dropping an entry.
//
// A store is bounded, and the bounds hold for writing as for reading, so the store never
// writes a file it would refuse to read back: at most MAX_STORE_BYTES of text, MAX_VALUES
// values, keys and string values of at most MAX_TEXT_BYTES, nested at most MAX_DEPTH deep (a
// store is three deep). A float past a 32-bit float's range is refused by the parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace Vellmark::SaveManager {

inline constexpr int SAVE_FORMAT_VERSION = 1;

inline constexpr std::size_t MAX_STORE_BYTES = std::size_t{4} << 20;
inline constexpr std::size_t MAX_VALUES = 10000;
inline constexpr std::size_t MAX_TEXT_BYTES = 64 * 1024;
inline constexpr int MAX_DEPTH = 8;

using StoredValue = std::variant<bool, std::int32_t, float, std::string>;

// Lets the value map be searched with a string_view, so a read never builds a std::string.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};

using ValueMap = std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>>;

template <typename T>
constexpr const char* TypeNameOf() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    if constexpr (std::is_same_v<T, std::int32_t>) return "int";
    if constexpr (std::is_same_v<T, float>) return "float";
    if constexpr (std::is_same_v<T, std::string>) return "string";
}

// The name a value's type has in the file: "bool", "int", "float" or "string".
const char* TypeName(const StoredValue& value);

// Same type and same value; floats compare by bits, so 0.0 and -0.0 differ and a NaN equals itself.
bool SameValue(const StoredValue& a, const StoredValue& b);

struct EncodeResult {
    std::string text;
    std::string error;  // empty on success
};

struct DecodeResult {
    ValueMap values;
    std::string error;  // empty on success
};

// Fails on text that is not valid UTF-8 in a key or a string value, and past a limit.
EncodeResult EncodeStore(const ValueMap& values);

DecodeResult DecodeStore(std::string_view text);

}  // namespace Vellmark::SaveManager
