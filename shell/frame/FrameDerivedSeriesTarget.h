#pragma once
// The main frame as the target of derived and merged series: it readies the result window and
// turns each result into the plain and daily series of its show set, through the frame's
// BuildDailySeries, in the active window.
#include "analysis/derive/DerivedSeriesTarget.h"

class CMainFrame;
class CUnitTable;

class CFrameDerivedSeriesTarget : public IDerivedSeriesTarget {
public:
    // The default scale limit of the configuration stands as the results' fifth scaling value.
    CFrameDerivedSeriesTarget(CMainFrame& frame, float defaultScaleLimit)
        : frame_(frame), defaultScaleLimit_(defaultScaleLimit)
    {
    }

    bool PrepareWindow(const ResultWindowPlan& target) override;
    void AddDerivedSeries(DerivedSeries result, const DerivedSeriesOutput& output) override;

private:
    CMainFrame& frame_;
    float defaultScaleLimit_;
};
