#include "services/sdk/RemoteValues.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

namespace Vellmark::Sdk {

namespace {

using nlohmann::json;

// A first pass over the text that only checks: syntax (with the place of the first fault),
// nesting depth and string sizes. The tree is built afterwards, from text known to be sane.
class LimitChecker final : public json::json_sax_t {
public:
    explicit LimitChecker(const RemoteValueLimits& limits) : limits_(limits) {}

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
    bool Enter() {
        if (++depth_ <= limits_.maxDepth) return true;
        limitError = "nested deeper than " + std::to_string(limits_.maxDepth) + " levels";
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    bool CheckString(const std::string& text) {
        if (text.size() <= limits_.maxStringBytes) return true;
        limitError = "a string longer than " + std::to_string(limits_.maxStringBytes) + " bytes";
        return false;
    }

    const RemoteValueLimits& limits_;
    int depth_ = 0;
};

// The place where the parser stopped: the last byte of the offending token, counted from 1.
std::string LineAndColumn(const std::string& text, std::size_t position) {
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
// part after the place, which the message already gives in the usual file:line:column form.
std::string Reason(const std::string& what) {
    std::size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

RemoteValueMap ParseRemoteValues(const std::string& text, const std::string& source,
                                 std::string& error, const RemoteValueLimits& limits) {
    error.clear();
    if (text.size() > limits.maxFileBytes) {
        error = source + ": larger than " + std::to_string(limits.maxFileBytes) + " bytes";
        return {};
    }
    LimitChecker checker(limits);
    if (!json::sax_parse(text, &checker)) {
        if (!checker.limitError.empty()) {
            error = source + ": " + checker.limitError;
        } else {
            error = source + ":" + LineAndColumn(text, checker.errorPosition) +
                    ": not valid JSON: " + Reason(checker.syntaxError);
        }
        return {};
    }
    json document = json::parse(text);
    if (!document.is_object()) {
        error = source + ": the top level is not a JSON object";
        return {};
    }
    RemoteValueMap values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_null()) continue;
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return values;
}

RemoteValueMap LoadRemoteValues(const std::filesystem::path& path, std::string& error,
                                const RemoteValueLimits& limits) {
    error.clear();
    std::error_code status;
    if (!std::filesystem::exists(path, status)) return {};
    const std::string source = path.string();
    auto size = std::filesystem::file_size(path, status);
    if (status) {
        error = source + ": cannot be read: " + status.message();
        return {};
    }
    if (size > limits.maxFileBytes) {
        error = source + ": larger than " + std::to_string(limits.maxFileBytes) + " bytes";
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || !in.is_open()) {
        error = source + ": cannot be read";
        return {};
    }
    return ParseRemoteValues(text, source, error, limits);
}

}  // namespace Vellmark::Sdk
