/*
 * Wraps a finished pipe test's report in an analysis result: a copy of the tested series that
 * carries the report, sent to a new pipe-test window.
 */
#include "analysis/pipetest/PipeTestResult.h"

#include "graphs/series/GraphSeries.h"
#include "graphs/series/PipeTestReport.h"

AnalysisResult MakePipeTestResult(const CGraphSeries& tested, std::shared_ptr<PipeTestReport> report,
                                  const SeriesSettings& settings)
{
    AnalysisResult result;
    result.window.type = resultPipeTest;
    auto copy = std::make_unique<CGraphSeries>(tested.Kind(), settings);
    copy->CopyFrom(tested, true);
    copy->Channel().origin = SeriesOrigin::madeByTool;
    copy->SetPipeTestReport(std::move(report));
    result.series.push_back(std::move(copy));
    // When the chosen window is full, the copy goes on in a new window instead of being dropped.
    result.newWindowWhenFull = true;
    result.showReport = true;
    return result;
}
