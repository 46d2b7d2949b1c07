/*
 * Translates between the value map and the JSON text of the save file. Encoding wraps each value
 * in an object that names its type, and decoding checks that name against the payload's kind
 * before it accepts the value. Both directions apply the same limits and report trouble as an
 * error text, with no partial result: the library's exceptions are caught here. Floats take a path
 * of their own, because JSON has no way to write infinities or NaN.
 */
#include "services/save/SaveFormat.h"

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "services/json/JsonLimits.h"

namespace Vellmark::SaveManager {

namespace {

// JSON numbers held as float, so they print with float's shortest round-trip digits and parse
// with strtof: no detour through double that could round twice.
using SaveJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;

// The one NaN pattern written as plain "nan"; others keep their bits in the text, so that
// SameValue still holds after a round trip.
constexpr std::uint32_t QUIET_NAN_BITS = 0x7fc00000u;

constexpr BoundedJson::JsonLimits READ_LIMITS{MAX_STORE_BYTES, MAX_DEPTH, MAX_TEXT_BYTES};

// Left to the library, a non-finite number would be dumped as null and its value lost.
SaveJson EncodeFloat(float value) {
    if (std::isfinite(value)) return value;
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    if (bits == QUIET_NAN_BITS) return "nan";
    // "nan:" and eight hex digits take 12 characters and the terminator one more, so 16 bytes are
    // enough.
    char text[16];
    std::snprintf(text, sizeof text, "nan:%08" PRIx32, bits);
    return text;
}

bool DecodeFloat(const SaveJson& json, float& out) {
    // A JSON integer counts as a number too, so { "float": 12 } reads as 12.0.
    if (json.is_number()) {
        out = json.get<float>();
        return true;
    }
    if (!json.is_string()) return false;
    const std::string& text = json.get_ref<const std::string&>();
    if (text == "inf" || text == "-inf") {
        out = text[0] == '-' ? -std::numeric_limits<float>::infinity()
                             : std::numeric_limits<float>::infinity();
        return true;
    }
    if (text == "nan") {
        out = std::bit_cast<float>(QUIET_NAN_BITS);
        return true;
    }
    unsigned bits = 0;
    int used = 0;
    // %n stores how many characters were read and does not count as a conversion, so a match
    // returns 1. "nan:7fc00001" gives used = 12.
    if (std::sscanf(text.c_str(), "nan:%8x%n", &bits, &used) != 1) return false;
    // Refuses trailing text: "nan:7fc00001x" also gives 12, but is 13 long.
    if (static_cast<std::size_t>(used) != text.size()) return false;
    out = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    // The bits must really be a NaN: "nan:3f800000" is the pattern of 1.0 and is refused, so an
    // ordinary number has no second spelling.
    return std::isnan(out);
}

bool DecodeInt(const SaveJson& json, std::int32_t& out) {
    // The parser keeps non-negative integers as unsigned and negative ones as signed, so each kind
    // gets its own range check. 2147483647 passes here and 2147483648 is refused before the cast
    // could change it.
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return false;
        }
        out = static_cast<std::int32_t>(value);
        return true;
    }
    // What is left is a negative integer, a fraction or no number at all; 3.0 is a float to the
    // parser and is refused.
    if (!json.is_number_integer()) return false;
    auto value = json.get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    out = static_cast<std::int32_t>(value);
    return true;
}

SaveJson EncodeValue(const StoredValue& value) {
    SaveJson payload = std::visit(
        [](const auto& v) -> SaveJson {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
                return EncodeFloat(v);
            } else {
                return v;
            }
        },
        value);
    // The library takes a list of pairs that start with a string as an object, so the nested
    // braces give one member, such as {"int": 3}.
    return SaveJson{{TypeName(value), std::move(payload)}};
}

// Reads one {"<type>": <payload>} entry; returns an empty string or what is wrong with it.
std::string DecodeValue(const SaveJson& entry, StoredValue& out) {
    if (!entry.is_object() || entry.size() != 1) return "is not an object with one type name";
    auto only = entry.begin();
    const std::string& type = only.key();
    const SaveJson& payload = only.value();
    // The payload's kind is part of the condition, so { "bool": 1 } falls through to the last
    // branch instead of making get throw.
    if (type == "bool" && payload.is_boolean()) {
        out = payload.get<bool>();
    } else if (type == "int") {
        std::int32_t value = 0;
        if (!DecodeInt(payload, value)) return "is not a 32-bit int";
        out = value;
    } else if (type == "float") {
        float value = 0;
        if (!DecodeFloat(payload, value)) return "is not a float";
        out = value;
    } else if (type == "string" && payload.is_string()) {
        out = payload.get<std::string>();
    } else {
        return "has unknown type \"" + type + "\" or a value of the wrong kind";
    }
    return {};
}

// "line:column: " of a value's key in the text, as a syntax fault gives its place; empty when
// the key is not found as written (an escaped key).
std::string PlaceOfValue(std::string_view text, const std::string& key) {
    std::size_t values = text.find("\"values\"");
    // The search starts behind the 8 characters of "values" with its quotes, so a stored key that
    // is itself called values finds its own place.
    std::size_t at =
        values == std::string_view::npos ? values : text.find("\"" + key + "\"", values + 8);
    if (at == std::string_view::npos) return {};
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        // Both counts start at 1, and columns count bytes. A newline resets the column to 1, so a
        // key behind four spaces of indent is at column 5.
        column = text[i] == '\n' ? 1 : column + 1;
        line += text[i] == '\n' ? 1 : 0;
    }
    return std::to_string(line) + ":" + std::to_string(column) + ": ";
}

}  // namespace

const char* TypeName(const StoredValue& value) {
    return std::visit([](const auto& v) { return TypeNameOf<std::decay_t<decltype(v)>>(); }, value);
}

bool SameValue(const StoredValue& a, const StoredValue& b) {
    // Settles the type first, which also makes the std::get<float>(b) below unable to throw.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

EncodeResult EncodeStore(const ValueMap& values) {
    if (values.size() > MAX_VALUES)
        return {{}, "more than " + std::to_string(MAX_VALUES) + " values"};
    SaveJson entries = SaveJson::object();
    for (const auto& [key, value] : values) {
        const std::string* text = std::get_if<std::string>(&value);
        // Sizes are in bytes, not characters, and are checked before the value is encoded.
        if (key.size() > MAX_TEXT_BYTES || (text && text->size() > MAX_TEXT_BYTES))
            return {{}, "a key or string longer than " + std::to_string(MAX_TEXT_BYTES) + " bytes"};
        entries[key] = EncodeValue(value);
    }
    SaveJson root{{"version", SAVE_FORMAT_VERSION}, {"values", std::move(entries)}};
    std::string text;
    try {
        // The JSON object sorts its keys, so the same values give the same text whatever the order
        // of the unordered map. dump throws on invalid UTF-8, the case caught below.
        text = root.dump(2) + "\n";
    } catch (const SaveJson::exception&) {
        return {{}, "not valid UTF-8"};
    }
    // Checked on the finished text, since indentation, escapes and the last newline count too.
    // Shifting by 20 turns the 4194304 bytes into the 4 of the message.
    if (text.size() > MAX_STORE_BYTES)
        return {{},
                "the store would be larger than " + std::to_string(MAX_STORE_BYTES >> 20) + " MiB"};
    return {std::move(text), {}};
}

DecodeResult DecodeStore(std::string_view text) {
    // Runs before the parser, so text past a limit is refused before a tree is built from it.
    if (BoundedJson::JsonFault fault = BoundedJson::CheckJson(text, READ_LIMITS))
        return {{}, fault.place.empty() ? fault.problem : fault.place + ": " + fault.problem};
    SaveJson root;
    try {
        root = SaveJson::parse(text);
    } catch (const SaveJson::exception& e) {
        return {{}, std::string("not valid JSON: ") + e.what()};
    }
    if (!root.is_object()) return {{}, "top level is not an object"};
    auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer()) {
        return {{}, "no integer \"version\""};
    }
    // The version is settled before any value is read, so a file in another layout is reported as
    // such and not as a bad value.
    if (version->get<std::int64_t>() != SAVE_FORMAT_VERSION) {
        return {{}, "unsupported version " + version->dump()};
    }
    auto entries = root.find("values");
    if (entries == root.end() || !entries->is_object()) return {{}, "no \"values\" object"};
    if (entries->size() > MAX_VALUES)
        return {{}, "more than " + std::to_string(MAX_VALUES) + " values"};

    DecodeResult result;
    for (const auto& [key, entry] : entries->items()) {
        StoredValue value;
        std::string problem = DecodeValue(entry, value);
        // One bad entry discards the values decoded so far; the caller gets an empty map and the
        // place of the fault.
        if (!problem.empty())
            return {{}, PlaceOfValue(text, key) + "value \"" + key + "\" " + problem};
        result.values.emplace(key, std::move(value));
    }
    return result;
}

}  // namespace Vellmark::SaveManager
