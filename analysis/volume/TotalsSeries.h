#pragma once
// Flow turned into volumes per period (or their running total) and rainfall into the rain of
// each period: a copy of the source averaged to the period, whose means become totals.
#include <cstdint>
#include <memory>
#include <span>

#include "analysis/results/AnalysisResult.h"

class CGraphSeries;
class CUnitTable;
struct SeriesSettings;

// Each period's mean flow times the period: the volume of the period in the base volume unit,
// summed up when accumulated.
void ScaleToVolumes(std::span<float> means, int32_t period, bool accumulated);
// Each period's mean rain per logged sample times the samples of the period: the rain of the
// period. sampleInterval: the interval of the samples the means were taken over.
void ScaleToRain(std::span<float> means, int32_t period, int32_t sampleInterval);

enum class TotalsKind { volumePerPeriod, accumulatedVolume, rainfall };

struct TotalsRequest {
    TotalsKind kind = TotalsKind::volumePerPeriod;
    int32_t period = 0;
    // The document's unit table, in which the result's configured unit is looked up.
    const CUnitTable* units = nullptr;
};

// The result, marked as made by a tool: float samples averaged to the period (aligned to
// midnights, the part-periods at both ends kept) and scaled into totals, in the volume
// category for flow, with both rate switches cleared for rainfall so that it is not totalled
// again.
std::unique_ptr<CGraphSeries> MakeTotalsSeries(const CGraphSeries& source, const TotalsRequest& request,
                                               const SeriesSettings& settings);

// The series totalled and the window it is shown in.
struct TotalsSource {
    const CGraphSeries& series;
    int32_t windowType = resultDataWindow;
    int tableDateMode = -1;
};

// The totals series as a bar graph in a new window of the source window's type and table date
// mode.
AnalysisResult RunTotals(const TotalsSource& source, const TotalsRequest& request, const SeriesSettings& settings);
