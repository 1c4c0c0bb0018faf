#pragma once
// The samples of a span summed into the channel's own bands: band i holds the values up to
// its limit and above the limit before it; values above the highest limit fall in no band
// but still count in the total the percentages are taken of.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/distributions/DistributionSeries.h"

struct BandAmounts {
    std::vector<float> limits;    // the limits above 0, ascending: one band each
    std::vector<double> amounts;  // per band
    double total = 0.0;           // every entry's amount, those above the highest limit too
};

BandAmounts ComputeBandAmounts(const DistinctValues& distinct, const std::array<float, kBandLimits>& sortedLimits,
                               bool volume, int32_t interval);
// The band of a level: the first whose limit is not below it, -1 when none.
int BandOf(const std::vector<float>& limits, float level);
// "%.04f%%" of the amount's share of the total; 0 for a total of 0.
std::string BandPercentText(double amount, double total);
// The two label texts of band j in the value format: "< " and the limit with an empty
// second text for the first band, else the limit before it and " >", then its own limit.
std::pair<std::string, std::string> BandLabels(const std::vector<float>& shownLimits, size_t j,
                                               const std::string& valueFormat);

// The value (word 1100) or volume (word 1099, with the percentage of each band as a text)
// band series; null when no limit is above 0.
std::unique_ptr<CGraphSeries> BuildBandSeries(bool volume, const DistinctValues& distinct,
                                              const DistributionSource& source, const AnalysisRunServices& services);
