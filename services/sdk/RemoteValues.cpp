/*
 * Reads a JSON object from a file and flattens its members into a map of texts. LoadRemoteValues
 * checks presence and size before reading, then ParseRemoteValues checks the limits before
 * parsing. Problems come back through error with an empty map.
 */
#include "services/sdk/RemoteValues.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "services/json/JsonLimits.h"

namespace Vellmark::Sdk {

namespace {

BoundedJson::JsonLimits ToJsonLimits(const RemoteValueLimits& limits) {
    // Filled by position, so the order must match the fields of JsonLimits.
    return {limits.maxFileBytes, limits.maxDepth, limits.maxStringBytes};
}

}  // namespace

RemoteValueMap ParseRemoteValues(const std::string& text, const std::string& source,
                                 std::string& error, const RemoteValueLimits& limits) {
    error.clear();
    // Must come before parse, which throws on malformed text, while faults found here become an
    // error message.
    if (BoundedJson::JsonFault fault = BoundedJson::CheckJson(text, ToJsonLimits(limits))) {
        error = fault.Describe(source);
        return {};
    }
    nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_object()) {
        error = source + ": the top level is not a JSON object";
        return {};
    }
    RemoteValueMap values;
    for (const auto& [key, value] : document.items()) {
        // A null counts as no value, so lookups give their default.
        if (value.is_null()) continue;
        // Strings are taken directly because dump would add quotes. Other values become their JSON
        // text, such as 5 to "5" and true to "true", which the typed getters can parse.
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return values;
}

RemoteValueMap LoadRemoteValues(const std::filesystem::path& path, std::string& error,
                                const RemoteValueLimits& limits) {
    error.clear();
    std::error_code status;
    // An absent file is no error: both the map and error stay empty.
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
    // A stream that failed to open yields empty text, so this check keeps it from being parsed as
    // an empty document.
    if (in.bad() || !in.is_open()) {
        error = source + ": cannot be read";
        return {};
    }
    return ParseRemoteValues(text, source, error, limits);
}

}  // namespace Vellmark::Sdk
