#pragma once
// The pipe test of OK, made without a widget: the dialog fills the choice and asks its two
// questions, this runs the test and makes what the test shows, a copy of the tested series
// carrying the report, in a new pipe-test window that shows the report table.
#include "analysis/pipetest/PipeTest.h"
#include "analysis/results/AnalysisResult.h"
#include "analysis/results/AnalysisRunServices.h"

class CGraphSeries;
class IPipeTestTexts;

// The tested series and how its window writes times and values.
struct PipeTestSource {
    const CGraphSeries& series;
    const IPipeTestTexts& texts;
};

struct PipeTestOutcome {
    // False when the dialog stays open: moments refused or prediction cancelled.
    bool done = false;
    // No series when the reason was cancelled. The copy keeps the tested series' files and raw
    // samples and is marked as made by a tool.
    AnalysisResult result;
};

PipeTestOutcome RunPipeTest(const PipeTestSource& source, const PipeTestChoice& choice,
                            const AnalysisRunServices& services, IPipeTestQuestions& questions);
