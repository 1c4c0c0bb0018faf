#pragma once
// The frequency and bands distributions of the active series' visible span, made without a
// widget: the dialogs fill a request and show the progress, this makes the result.
#include <cstdint>

#include "analysis/distributions/DistinctValues.h"
#include "analysis/distributions/FrequencyDistribution.h"
#include "analysis/results/AnalysisResult.h"
#include "analysis/results/AnalysisRunServices.h"

class CGraphSeries;
class PlotState;
class PlotTexts;

// The series a distribution describes and the window it is shown in: its visible range, X
// mode and X texts.
struct DistributionRunSource {
    const CGraphSeries& series;
    const PlotState& plot;
    const PlotTexts& labels;
};

struct DistributionRequest {
    bool value = false;
    bool volume = true;
    ResultWindowPlan window;  // the type, X mode and graph type are the run's
};

// The value and volume distributions asked for, in that order, for a frequency (window type
// 4, bars) or bands (type 5, bars with gaps) window. A failure (no visible span: word 1171; no
// band limit above 0: word 1194) is shown and gives no series. A frequency run raises a class
// limit below 2 to 2.
AnalysisResult RunFrequencyDistribution(const DistributionRunSource& source, const DistributionRequest& request,
                                        const AnalysisRunServices& services, ClassCountLimit& limit);
AnalysisResult RunBandsDistribution(const DistributionRunSource& source, const DistributionRequest& request,
                                    const AnalysisRunServices& services);
