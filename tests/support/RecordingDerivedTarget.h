#pragma once
// A derived-series target for tests: records every window readied and every result handed
// over, in order.
#include <utility>
#include <vector>

#include "analysis/derive/DerivedSeriesTarget.h"
#include "analysis/derive/SeriesDeriver.h"

class RecordingDerivedTarget : public IDerivedSeriesTarget {
public:
    struct Handed {
        DerivedSeries result;
        DerivedSeriesOutput output;
    };

    bool PrepareWindow(const ResultWindowPlan& target) override
    {
        windows.push_back(target);
        return windowReady;
    }
    void AddDerivedSeries(DerivedSeries result, const DerivedSeriesOutput& output) override
    {
        handed.push_back({std::move(result), output});
    }

    bool windowReady = true;
    std::vector<ResultWindowPlan> windows;
    std::vector<Handed> handed;
};
