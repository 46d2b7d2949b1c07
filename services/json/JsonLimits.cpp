/*
 * Streams the text through nlohmann's SAX parser with a handler that stores no values, only the
 * current depth and the fault that stopped it. CheckJson tests the total size, runs the parse,
 * then turns the recorded fault into a JsonFault. A handler method stops the parse by returning
 * false, so a limit fault and a syntax fault are never both recorded.
 */
#include "services/json/JsonLimits.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Vellmark::BoundedJson {

namespace {

using nlohmann::json;

class LimitChecker final : public json::json_sax_t {
public:
    explicit LimitChecker(const JsonLimits& limits) : limits_(limits) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t& text) override { return CheckString(text); }
    bool binary(binary_t&) override { return true; }
    bool key(string_t& text) override { return CheckString(text); }
    bool start_object(std::size_t) override { return Enter(); }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& fault) override {
        errorPosition = position;
        syntaxError = fault.what();
        return false;
    }

    std::size_t errorPosition = 0;
    std::string syntaxError;  // the parser's text; empty when the fault is a limit
    std::string limitError;

private:
    // With maxDepth 32 the 32nd nested opening passes and the 33rd fails. Leave() gives the level
    // back, so siblings do not add up: [[],[]] peaks at 2.
    bool Enter() {
        if (++depth_ <= limits_.maxDepth) return true;
        limitError = "nested deeper than " + std::to_string(limits_.maxDepth) + " levels";
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    // The parser has already built the string by now, so what bounds its memory is maxBytes, not
    // this test.
    bool CheckString(const std::string& text) {
        if (text.size() <= limits_.maxStringBytes) return true;
        limitError = "a string longer than " + std::to_string(limits_.maxStringBytes) + " bytes";
        return false;
    }

    // A reference, so the limits must outlive the checker.
    const JsonLimits& limits_;
    int depth_ = 0;
};

// The place where the parser stopped: the last byte of the offending token, counted from 1.
std::string LineAndColumn(std::string_view text, std::size_t position) {
    // Zero is handled apart because 0 - 1 would wrap round and be clamped to the end of the text.
    // The clamp covers a fault at the end of input, where the position can lie past the last byte.
    // In "{\n  x" the x is byte 5, so four bytes are walked and the result is 2:3. Columns count
    // bytes, not characters.
    std::size_t end = position == 0 ? 0 : std::min(position - 1, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> the
// part after the place, which the fault gives in the usual line:column form.
std::string Reason(const std::string& what) {
    std::size_t colon = what.find(": ");
    // Only the first ": " is cut at, so later ones stay in the reason; a text without one is
    // returned whole.
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::string JsonFault::Describe(const std::string& source) const {
    return place.empty() ? source + ": " + problem : source + ":" + place + ": " + problem;
}

JsonFault CheckJson(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        return {"", "larger than " + std::to_string(limits.maxBytes) + " bytes"};
    LimitChecker checker(limits);
    if (json::sax_parse(text, &checker)) return {};
    // Must come before the syntax case: a limit leaves errorPosition at 0 and syntaxError empty,
    // which would be reported as a syntax fault at 1:1.
    if (!checker.limitError.empty()) return {"", checker.limitError};
    return {LineAndColumn(text, checker.errorPosition),
            "not valid JSON: " + Reason(checker.syntaxError)};
}

}  // namespace Vellmark::BoundedJson
