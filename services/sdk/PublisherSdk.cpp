/*
 * Turns each reporting call into a Report and passes it straight to the sinks, in the order they
 * were added, and answers lookups of remote values from a map of texts. Nothing is queued, so a
 * report made before a sink is added is lost; the remote values and sinks have to be installed
 * first. Numbers and bools are parsed from the text at every lookup, and a text that does not
 * parse gives the caller's default.
 */
#include "services/sdk/PublisherSdk.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace Vellmark::Sdk {

namespace {

// The whole text must be the number: "12abc" is not 12, and an int out of range is no int.
std::optional<long> ParseLong(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would refuse a good number.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

// Same whole-text rule as ParseLong. strtof also reads "inf" and "nan" as numbers, which the
// isfinite test turns into no value.
std::optional<float> ParseFloat(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

PublisherSdk& PublisherSdk::I() {
    static PublisherSdk instance;
    return instance;
}

void PublisherSdk::LevelStarted(int level, const Parameters& parameters) {
    Send({Service::Publisher, ReportKind::LevelStarted, "", level, parameters});
}

void PublisherSdk::LevelCompleted(int level, const Parameters& parameters) {
    Send({Service::Publisher, ReportKind::LevelCompleted, "", level, parameters});
}

void PublisherSdk::LevelFailed(int level, const Parameters& parameters) {
    Send({Service::Publisher, ReportKind::LevelFailed, "", level, parameters});
}

void PublisherSdk::CustomEvent(const std::string& name, int level, const Parameters& parameters) {
    Send({Service::Publisher, ReportKind::Custom, name, level, parameters});
}

void PublisherSdk::DailyEvent(const std::string& name, const Parameters& parameters) {
    Send({Service::Publisher, ReportKind::Daily, name, 0, parameters});
}

void PublisherSdk::AppEvent(const std::string& name) {
    Send({Service::Social, ReportKind::AppEvent, name, 0, {}});
}

std::optional<std::string> PublisherSdk::GetRemoteString(const std::string& key) const {
    auto found = remote_.find(key);
    if (found == remote_.end()) return std::nullopt;
    return found->second;
}

std::string PublisherSdk::GetRemoteString(const std::string& key, const std::string& def) const {
    // A key stored with an empty text counts as present: the answer is then "", not `def`.
    return GetRemoteString(key).value_or(def);
}

int PublisherSdk::GetRemoteInt(const std::string& key, int def) const {
    auto text = GetRemoteString(key);
    if (!text) return def;
    auto value = ParseLong(*text);
    // Where long is 64 bits, "3000000000" parses but does not fit an int; it gives `def` instead
    // of a wrapped number.
    if (!value || *value < INT_MIN || *value > INT_MAX) return def;
    return static_cast<int>(*value);
}

float PublisherSdk::GetRemoteFloat(const std::string& key, float def) const {
    auto text = GetRemoteString(key);
    if (!text) return def;
    return ParseFloat(*text).value_or(def);
}

// Remote dashboards write booleans as true/false or 1/0; anything else is not a bool.
bool PublisherSdk::GetRemoteBool(const std::string& key, bool def) const {
    auto text = GetRemoteString(key);
    if (!text) return def;
    if (*text == "true" || *text == "True" || *text == "1") return true;
    if (*text == "false" || *text == "False" || *text == "0") return false;
    return def;
}

void PublisherSdk::SetRemoteValues(std::map<std::string, std::string> values, std::string source) {
    // The whole map is replaced, not merged: a key missing from `values` is gone afterwards.
    remote_ = std::move(values);
    remoteSource_ = std::move(source);
}

void PublisherSdk::AddSink(std::unique_ptr<ReportSink> sink) {
    // A null sink is dropped here, which lets Send call every entry without checking it.
    if (sink) sinks_.push_back(std::move(sink));
}

void PublisherSdk::Reset() {
    remote_.clear();
    remoteSource_ = kUnnamedRemoteSource;
    sinks_.clear();
}

void PublisherSdk::Send(Report report) {
    for (const auto& sink : sinks_)
        sink->Write(report);
}

}  // namespace Vellmark::Sdk
