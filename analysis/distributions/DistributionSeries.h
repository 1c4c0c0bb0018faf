#pragma once
// What the frequency and band distributions build from, and the steps both take to make
// their value-X series.
#include <array>
#include <memory>
#include <string>

#include "analysis/distributions/DistinctValues.h"

class CGraphSeries;
class CWordTable;
struct ChannelSetup;
struct SeriesValues;

// The visible span of the active series that a distribution describes.
struct DistributionSource {
    const SeriesValues& values;
    const ChannelSetup& channel;
    std::string unitsText;     // the source series' unit name
    std::string rangeText;     // the visible range, for the titles
    std::string intervalText;  // one sample's span, for the titles
};

// Category codes of the two kinds of distribution.
constexpr int kVolumeCategory = 23;
constexpr int kValueCategory = 24;
constexpr int kBandLimits = 20;

// A value-X series with the source's display record (its band limits sorted), the
// statistics parameters of a distribution and count points of 0.
std::unique_ptr<CGraphSeries> MakeDistributionSeries(const DistributionSource& source,
                                                     const AnalysisRunServices& services, int count);
// Name and category, the range of the points, units, the two limit lines off at the
// extremes, the titles and the preparation for a window.
void FinishDistributionSeries(CGraphSeries& series, const DistributionSource& source,
                              const AnalysisRunServices& services, int nameWord, int category);
// "<alarm word> (<level>)" of alarm j at a level in the shown unit.
std::string AlarmMarkerLabel(const CWordTable& words, int alarm, float shownLevel);
// The band limits of a display record, ascending.
std::array<float, kBandLimits> SortedBandLimits(const ChannelSetup& channel);
