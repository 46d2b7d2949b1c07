/*
 * Converts input events and state digests to JSON and back for the session recording. The event
 * writer leaves out a zero button, code point or scroll, and the reader fills only the keys it
 * finds in a fresh event. The readers test a number's kind and range before converting it, because
 * the JSON library's conversion to a narrower type does not check the range. The first problem
 * ends the reading and goes to *why, which may be null.
 */
#include "app/game/SessionEvents.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vellmark {
namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;
using Type = engine::InputEvent::Type;

struct TypeName {
    Type type;
    std::string_view name;
};

// These names are part of the file format: renaming one makes existing recordings unreadable. A
// new input type needs a row here and a larger array size; without the row it is written as "?",
// which TypeNamed does not find when the recording is read.
constexpr std::array<TypeName, 10> kTypeNames{{{Type::PointerDown, "pointer-down"},
                                               {Type::PointerUp, "pointer-up"},
                                               {Type::PointerMove, "pointer-move"},
                                               {Type::KeyDown, "key-down"},
                                               {Type::KeyUp, "key-up"},
                                               {Type::Text, "text"},
                                               {Type::TouchDown, "touch-down"},
                                               {Type::TouchMove, "touch-move"},
                                               {Type::TouchUp, "touch-up"},
                                               {Type::Scroll, "scroll"}}};

std::string_view NameOf(Type type) {
    for (const TypeName& t : kTypeNames)
        if (t.type == type) return t.name;
    return "?";
}

std::optional<Type> TypeNamed(std::string_view name) {
    for (const TypeName& t : kTypeNames)
        if (t.name == name) return t.type;
    return std::nullopt;
}

// Coordinates past any screen's are a damaged file, not a far tap.
constexpr double kFarthest = 1.0e6;

// The kind is tested first, since get<double> throws on a text. The limit is inclusive and holds
// on both sides of zero: with 1.0e6, -1000000 passes and 1000001 does not.
bool Finite(const Json& value, double limit) {
    return value.is_number() && std::isfinite(value.get<double>()) &&
           std::fabs(value.get<double>()) <= limit;
}

bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

bool ReadNumbers(const Json& json, engine::InputEvent& e, std::string* why) {
    if (json.contains("b")) {
        if (!json["b"].is_number_integer() || std::abs(json["b"].get<long long>()) > 1000000)
            return Fail(why, "an event's \"b\" must be a small integer");
        e.button = json["b"].get<int>();
    }
    // Pairs each key with the float it fills, so the three share one check. A key that is absent
    // leaves its field as it was.
    for (auto [key, out] : {std::pair{"x", &e.position.x}, std::pair{"y", &e.position.y},
                            std::pair{"s", &e.scroll}}) {
        if (!json.contains(key)) continue;
        if (!Finite(json[key], kFarthest))
            return Fail(why, std::string("an event's \"") + key + "\" must be a number");
        *out = json[key].get<float>();
    }
    if (json.contains("c")) {
        // The parser keeps a negative integer as signed, so -1 fails the first test. 0x10FFFF is
        // the highest Unicode code point.
        if (!json["c"].is_number_unsigned() || json["c"].get<unsigned long long>() > 0x10FFFF)
            return Fail(why, "an event's \"c\" must be a code point");
        e.codepoint = json["c"].get<unsigned>();
    }
    return true;
}

}  // namespace

// The fewest digits that read back as the same float (every float reads back from nine).
Ordered FloatToJson(float value) {
    char text[32];
    // Tries more digits until the text reads back as the same float. 0.5 stops at six digits; the
    // float nearest 1/60 fails with 0.0166667 and 0.01666667 and stops at eight digits with
    // 0.016666668.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    // Parsed from the short text as a double. Widening the float itself would bring the long tail
    // of digits back into the file.
    return std::strtod(text, nullptr);
}

Ordered EventToJson(const engine::InputEvent& e) {
    Ordered json = {{"t", NameOf(e.type)}};
    if (e.button != 0) json["b"] = e.button;
    // Pointer and touch events write x and y even at zero. Key, text and scroll events write no
    // position, so one they carry is not kept.
    bool placed = e.type != Type::KeyDown && e.type != Type::KeyUp && e.type != Type::Text &&
                  e.type != Type::Scroll;
    if (placed) {
        json["x"] = FloatToJson(e.position.x);
        json["y"] = FloatToJson(e.position.y);
    }
    if (e.codepoint != 0) json["c"] = e.codepoint;
    if (e.scroll != 0.0f) json["s"] = FloatToJson(e.scroll);
    return json;
}

std::optional<engine::InputEvent> EventFromJson(const Json& json, std::string* why) {
    if (!json.is_object() || !json.contains("t") || !json["t"].is_string()) {
        Fail(why, "an event must be an object with a type \"t\"");
        return std::nullopt;
    }
    std::optional<Type> type = TypeNamed(json["t"].get<std::string>());
    if (!type) {
        Fail(why, "unknown event type \"" + json["t"].get<std::string>() + "\"");
        return std::nullopt;
    }
    engine::InputEvent e{*type};
    if (!ReadNumbers(json, e, why)) return std::nullopt;
    return e;
}

Ordered DigestToJson(const SessionDigest& d) {
    return Ordered::array({d.level, d.won, d.screws, d.tiles, FloatToJson(d.gold)});
}

std::optional<SessionDigest> DigestFromJson(const Json& json, std::string* why) {
    bool shaped = json.is_array() && json.size() == 5;
    // `shaped` guards each step: nothing is indexed unless the value is an array of five, and the
    // first bad entry ends the loop. The first four must be whole numbers from 0 to 100000000, so
    // each fits an int; [3, 2, 41, 17, 250.5] passes, [3, 2, 41.5, 17, 0] does not.
    for (size_t i = 0; shaped && i < 4; ++i)
        shaped = json[i].is_number_integer() && json[i].get<long long>() >= 0 &&
                 json[i].get<long long>() <= 100000000;
    if (!shaped || !Finite(json[4], 1.0e30)) {
        Fail(why, "a digest \"d\" must be [level, won, screws, tiles, gold]");
        return std::nullopt;
    }
    return SessionDigest{json[0].get<int>(), json[1].get<int>(), json[2].get<int>(),
                         json[3].get<int>(), json[4].get<float>()};
}

}  // namespace vellmark
