// Keeps every report in a list the caller shares, so a test can hand the sink to the SDK
// and still read what was reported.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "services/sdk/PublisherSdk.h"

namespace Vellmark::Sdk {

using ReportList = std::vector<Report>;

class RecordingSink final : public ReportSink {
public:
    explicit RecordingSink(std::shared_ptr<ReportList> reports) : reports_(std::move(reports)) {}
    void Write(const Report& report) override { reports_->push_back(report); }

private:
    std::shared_ptr<ReportList> reports_;
};

// Adds a recording sink to `sdk` and returns its list.
inline std::shared_ptr<ReportList> RecordReports(PublisherSdk& sdk) {
    auto reports = std::make_shared<ReportList>();
    sdk.AddSink(std::make_unique<RecordingSink>(reports));
    return reports;
}

}  // namespace Vellmark::Sdk
