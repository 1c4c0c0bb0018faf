#pragma once
// What a pipe test shows: a copy of the tested series carrying the test's report, in a new
// pipe-test window that shows the report table.
#include <memory>

#include "analysis/results/AnalysisResult.h"

class CGraphSeries;
struct PipeTestReport;
struct SeriesSettings;

// The copy keeps the tested series' files and raw samples and is marked as made by a tool.
AnalysisResult MakePipeTestResult(const CGraphSeries& tested, std::shared_ptr<PipeTestReport> report,
                                  const SeriesSettings& settings);
