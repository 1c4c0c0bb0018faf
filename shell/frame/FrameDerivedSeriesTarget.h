#pragma once
// The main frame as the target of derived and merged series: it readies the result window and
// turns each result into the plain and daily series of its show set, through the data opener's
// BuildDailySeries, in the active window.
#include "analysis/derive/DerivedSeriesTarget.h"
#include "shell/opening/DataOpener.h"

class IFrameServices;
class IWindowArea;

class CFrameDerivedSeriesTarget : public IDerivedSeriesTarget {
public:
    // The default scale limit of the configuration stands as the results' fifth scaling value.
    CFrameDerivedSeriesTarget(IFrameServices& frame, IWindowArea& windows, CDataOpener opener,
                              float defaultScaleLimit)
        : frame_(frame), windows_(windows), opener_(opener), defaultScaleLimit_(defaultScaleLimit)
    {
    }

    bool PrepareWindow(const ResultWindowPlan& target) override;
    void AddDerivedSeries(DerivedSeries result, const DerivedSeriesOutput& output) override;

private:
    IFrameServices& frame_;
    IWindowArea& windows_;
    CDataOpener opener_;
    float defaultScaleLimit_;
};
