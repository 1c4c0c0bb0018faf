#pragma once
// A plot as the export writers and dialogs read it: its slots, masks and visible range, the
// X texts it writes and the samples its presentation hides.
#include "analysis/export/ExportWindow.h"
#include "graphs/window/plot/PlotTexts.h"

class ISeriesPresentation;
class PlotState;

class CPlotExportWindow : public IExportWindow {
public:
    // The plot and the presentation outlive the export window.
    CPlotExportWindow(const PlotState& plot, const PlotTexts& texts, const ISeriesPresentation& presentation)
        : plot_(plot), texts_(texts), presentation_(presentation)
    {
    }

    int XAxisMode() const override;
    int FormatXText(int32_t x, std::string& timeText, std::string& dateText) const override;
    // Asks the presentation about the slot that holds the series (the active slot for a series
    // the plot does not hold).
    bool IsSampleShown(const CGraphSeries& series, int32_t index) const override;
    int SlotCount() const override;
    const CGraphSeries* GetSeries(int slot) const override;
    bool IsSeriesMasked(int slot) const override;
    int32_t VisibleStart() const override;
    int32_t VisibleEnd() const override;

private:
    const PlotState& plot_;
    PlotTexts texts_;
    const ISeriesPresentation& presentation_;
};
