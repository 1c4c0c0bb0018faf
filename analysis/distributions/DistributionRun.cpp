/*
 * Runs the frequency and bands distributions without any widget. Each run makes an empty result
 * with its own window type, value X axis and graph type. It returns that result with no series
 * when neither kind is asked for or the window shows no samples. Otherwise it counts the distinct
 * values of the visible span, describes the source for titles and pushes the value series and then
 * the volume series, as asked.
 */
#include "analysis/distributions/DistributionRun.h"

#include "analysis/distributions/BandsDistribution.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/ZoomedSampleRange.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"
#include "graphs/window/plot/XText.h"

namespace {

// Range texts are cut to 50 characters and sample-span texts to 20.
constexpr size_t kRangeTextWidth = 50;
constexpr size_t kIntervalTextWidth = 20;
// Result windows use X axis mode 2, one of the value modes that RangeText tests for.
constexpr int kValueXAxis = 2;
constexpr int kGraphTypeBar = 4;
constexpr int kGraphTypeBarWithGaps = 6;
constexpr int kNoVisibleSpanWord = 1171;
constexpr int kNoBandLimitWord = 1194;
constexpr int kFrequencyCaptionWord = 1092;
constexpr int kClassesCutWord = 1562;

void ShowError(const AnalysisRunServices& services, int word)
{
    services.prompts.Error(services.words.GetTextString(word), "Error");
}

// "time  date  -  time  date" of the span, or in the value modes "x1  -  x2  source".
std::string RangeText(const DistributionRunSource& source, int32_t x1, int32_t x2)
{
    std::string time1, date1, time2, date2;
    source.labels.FormatXText(x1, time1, date1);
    source.labels.FormatXText(x2, time2, date2);
    const int mode = source.plot.xAxisMode;
    // In the value modes the series' source name is shown in place of the two dates.
    const std::string text = mode == 2 || mode == 3
                                 ? FormatText("%s  -  %s  %s", {time1, time2, source.series.Values().sourceName})
                                 : FormatText("%s  %s  -  %s  %s", {time1, date1, time2, date2});
    return text.substr(0, kRangeTextWidth);
}

// The samples the window shows; none, after word 1171 is shown, when it shows none.
bool VisibleRange(const DistributionRunSource& source, const AnalysisRunServices& services,
                  ZoomedSampleRange& range)
{
    const XExtent& extent = source.plot.extent;
    // The same range later gives both the bounds passed to CountDistinctValues and the X values of
    // the range text.
    if (GetZoomedSampleRange(extent.visibleStart, extent.visibleEnd, &source.series.Values(), range)) return true;
    ShowError(services, kNoVisibleSpanWord);
    return false;
}

DistributionSource Described(const DistributionRunSource& source, const ZoomedSampleRange& range)
{
    const CGraphSeries& series = source.series;
    const SeriesValues& values = series.Values();
    return {values, series.Channel(), series.GetUnitsText(), RangeText(source, int32_t(range.first), int32_t(range.last)),
            FormatSpanText(source.plot.xAxisMode, &values, 1).substr(0, kIntervalTextWidth)};
}

// The window plan's type, X mode and graph type are set here, overriding whatever the request
// held.
AnalysisResult ResultFor(const DistributionRequest& request, int32_t type, int graphType)
{
    AnalysisResult result;
    result.window = request.window;
    result.window.type = type;
    result.window.xAxisMode = kValueXAxis;
    result.window.graphType = graphType;
    return result;
}

}  // namespace

AnalysisResult RunFrequencyDistribution(const DistributionRunSource& source, const DistributionRequest& request,
                                        const AnalysisRunServices& services, ClassCountLimit& limit)
{
    AnalysisResult result = ResultFor(request, resultFrequency, kGraphTypeBar);
    // With neither kind asked for, the window plan comes back with no series and no message.
    if (!request.value && !request.volume) return result;
    ZoomedSampleRange range;
    if (!VisibleRange(source, services, range)) return result;
    DistinctValues distinct;
    CountDistinctValues(source.series.Values(), source.series.Channel(), range.first, range.last, distinct,
                        services.progress);
    // Only the frequency run stops here; the bands run goes on with whatever entries there are.
    if (distinct.entries.empty()) {  // every visible sample is missing
        ShowError(services, kNoVisibleSpanWord);
        return result;
    }
    // This may raise an enabled class limit below 2 to 2 in the caller's settings.
    const FrequencyClasses classes = ComputeFrequencyClasses(distinct, limit);
    // The message appears only when the cut comes from the built-in kMostClasses cap, not from the
    // user's own limit. Word 1562 gets kMostClasses twice, under the frequency caption as its
    // title.
    if (classes.cut && !limit.on)
        services.prompts.Error(FormatText(services.words.GetText(kClassesCutWord), {kMostClasses, kMostClasses}),
                               services.words.GetTextString(kFrequencyCaptionWord));
    const DistributionSource described = Described(source, range);
    if (request.value) result.series.push_back(BuildFrequencySeries(false, distinct, classes, described, services));
    if (request.volume) result.series.push_back(BuildFrequencySeries(true, distinct, classes, described, services));
    return result;
}

AnalysisResult RunBandsDistribution(const DistributionRunSource& source, const DistributionRequest& request,
                                    const AnalysisRunServices& services)
{
    AnalysisResult result = ResultFor(request, resultBands, kGraphTypeBarWithGaps);
    if (!request.value && !request.volume) return result;
    ZoomedSampleRange range;
    if (!VisibleRange(source, services, range)) return result;
    // The limits are ascending, so the last one is the highest; if it is not above 0, no band
    // exists.
    if (SortedBandLimits(source.series.Channel()).back() <= 0.0f) {
        ShowError(services, kNoBandLimitWord);
        return result;
    }
    DistinctValues distinct;
    CountDistinctValues(source.series.Values(), source.series.Channel(), range.first, range.last, distinct,
                        services.progress);
    const DistributionSource described = Described(source, range);
    // A null series from BuildBandSeries is pushed as it is; HasResult ignores nulls.
    if (request.value) result.series.push_back(BuildBandSeries(false, distinct, described, services));
    if (request.volume) result.series.push_back(BuildBandSeries(true, distinct, described, services));
    return result;
}
