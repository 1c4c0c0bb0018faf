/*
 * Runs the pipe test on the series' values, start and interval, then builds the same result as
 * MakePipeTestResult, but only when the test produced a report.
 */
#include "analysis/pipetest/PipeTestRun.h"

#include "graphs/series/GraphSeries.h"
#include "graphs/series/PipeTestReport.h"

PipeTestOutcome RunPipeTest(const PipeTestSource& source, const PipeTestChoice& choice,
                            const AnalysisRunServices& services, IPipeTestQuestions& questions)
{
    const SeriesValues& values = source.series.Values();
    CPipeTest test(PipeTestSeries{values.values, values.start, values.interval}, source.series.Channel().siteCode,
                   source.texts, services.prompts, questions);
    PipeTestOutcome outcome;
    // done comes from Run alone, so it is set even when no report follows.
    outcome.done = test.Run(choice);
    // With no report, the outcome's result keeps no series and the default window plan.
    if (!test.Report()) return outcome;

    AnalysisResult& result = outcome.result;
    result.window.type = resultPipeTest;
    auto copy = std::make_unique<CGraphSeries>(source.series.Kind(), services.settings);
    copy->CopyFrom(source.series, true);
    copy->Channel().origin = SeriesOrigin::madeByTool;
    copy->SetPipeTestReport(test.Report());
    result.series.push_back(std::move(copy));
    result.newWindowWhenFull = true;
    result.showReport = true;
    return outcome;
}
