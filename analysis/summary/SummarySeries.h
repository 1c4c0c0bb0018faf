#pragma once
// The step series of a summary: for each period its minimum, maximum or mean at every sample
// of the period, on the source's grid or as one value a second for high-rate data.
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/results/AnalysisResult.h"

class CGraphSeries;
struct SeriesSettings;

struct SummaryRequest {
    bool minimum = false;
    bool maximum = false;
    bool average = false;
    int periodCode = 0;
    bool highRate = false;   // the source is high-rate data, its interval in hundredths
    bool perSecond = false;  // high-rate results go to a window of ordinary data
    uint8_t stepDrawing = 0;
    // A new window of the type given, or the open window chosen with its own type.
    ResultWindowPlan window;
};

// Samples summarised together: those of one second for high-rate data (0 when it is sampled
// less than once a second and cannot be summarised), else 1.
int32_t SummaryGroupSize(int32_t interval, bool highRate);

// The results in the order minimum, maximum, average, those not asked for left out; none
// when the source cannot be summarised. Each is a copy of the source marked as made by a
// tool, with float samples.
std::vector<std::unique_ptr<CGraphSeries>> BuildSummarySeries(const CGraphSeries& source, const SummaryRequest& request,
                                                              const SeriesSettings& settings);

// The results for the request's window: a new window of the plan's type showing time as that
// type does (high-rate time for high-rate windows), or the open window chosen grown by a slot
// for each result. A series that finds no free slot goes on in a new window. No window when
// the source cannot be summarised.
AnalysisResult RunSummary(const CGraphSeries& source, const SummaryRequest& request, const SeriesSettings& settings);
