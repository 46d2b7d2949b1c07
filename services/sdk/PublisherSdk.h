// PublisherSdk: the local stand-in for the publisher's analytics SDK and the social-network
// SDK — the one place where the game meets those outside services.
//
// Reports (level started / completed / failed, custom events, social app events) go to the
// sinks added with AddSink: the analytics file, the engine log, a recorder in tests. Remote
// values are the members of a JSON object read once (remote-config.json); a key without a
// value answers the default, or nothing. Everything runs on the main thread.
//
// One instance serves the process (I()); a test or a program installs the remote values and
// sinks it wants on it and Reset()s it afterwards.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vellmark::Sdk {

// A parameter set of a report: names to values, as text.
using Parameters = std::map<std::string, std::string>;

enum class Service { Publisher, Social };
enum class ReportKind { LevelStarted, LevelCompleted, LevelFailed, Custom, AppEvent, Daily };

struct Report {
    Service service = Service::Publisher;
    ReportKind kind = ReportKind::Custom;
    std::string name;  // custom, app and daily events; empty for level reports
    int level = 0;     // 0 where the report has none (app events)
    Parameters parameters;
};

// Where reports go. A sink must not throw.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void Write(const Report& report) = 0;
};

class PublisherSdk {
public:
    static PublisherSdk& I();

    // Publisher's analytics.
    void LevelStarted(int level, const Parameters& parameters = {});
    void LevelCompleted(int level, const Parameters& parameters = {});
    void LevelFailed(int level, const Parameters& parameters = {});
    void CustomEvent(const std::string& name, int level, const Parameters& parameters = {});
    // The daily board's own reports ("daily_started", "daily_completed"), apart from the
    // level list's: the date and the like go in the parameters.
    void DailyEvent(const std::string& name, const Parameters& parameters = {});
    // Social-network SDK: an app event by name, no value to sum, no parameters.
    void AppEvent(const std::string& name);

    // Remote values: the text under `key`, or nothing / `def` when there is none.
    std::optional<std::string> GetRemoteString(const std::string& key) const;
    std::string GetRemoteString(const std::string& key, const std::string& def) const;
    int GetRemoteInt(const std::string& key, int def) const;
    float GetRemoteFloat(const std::string& key, float def) const;
    bool GetRemoteBool(const std::string& key, bool def) const;

    // The file (or other source) the remote values came from, for messages about them.
    const std::string& RemoteSource() const { return remoteSource_; }

    // Set-up by programs and tests.
    void SetRemoteValues(std::map<std::string, std::string> values,
                         std::string source = kUnnamedRemoteSource);
    void AddSink(std::unique_ptr<ReportSink> sink);
    void Reset();  // no remote values, no sinks

private:
    void Send(Report report);

    static constexpr const char* kUnnamedRemoteSource = "the remote values";

    std::map<std::string, std::string> remote_;
    std::string remoteSource_ = kUnnamedRemoteSource;
    std::vector<std::unique_ptr<ReportSink>> sinks_;
};

}  // namespace Vellmark::Sdk
