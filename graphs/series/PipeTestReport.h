#pragma once
// The two-column report of a pipe test with a style per row, carried by a series.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum ReportRowStyle : int32_t {
    reportPlain = 0,
    reportPass = 1,
    reportReason = 2,
    reportFail = 3,
};

struct PipeTestReportRow {
    std::optional<std::string> label;
    std::optional<std::string> value;
    int32_t style = reportPlain;
};

struct PipeTestReport {
    int32_t fixedRows = 1;  // 3 when a reason was given
    std::vector<PipeTestReportRow> rows;
};
