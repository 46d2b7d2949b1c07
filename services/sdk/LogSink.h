// Writes one short line per report to the engine log, so a developer sees the reports
// go by in the console: "[sdk] level_started 3 {moves=12}".
#pragma once

#include <string>

#include "services/sdk/PublisherSdk.h"

namespace Vellmark::Sdk {

class LogSink final : public ReportSink {
public:
    void Write(const Report& report) override;

    static std::string Line(const Report& report);
};

}  // namespace Vellmark::Sdk
