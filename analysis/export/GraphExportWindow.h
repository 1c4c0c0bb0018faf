#pragma once
// A graph window as the export writers and dialogs read it.
#include "analysis/export/ExportWindow.h"

class CGraphWnd;

class CGraphExportWindow : public IExportWindow {
public:
    explicit CGraphExportWindow(CGraphWnd& window) : window_(window) {}

    int XAxisMode() const override;
    int FormatXText(int32_t x, std::string& timeText, std::string& dateText) const override;
    // Asks the window about the slot that holds the series (the active slot for a series it
    // does not hold).
    bool IsSampleShown(const CGraphSeries& series, int32_t index) const override;
    int SlotCount() const override;
    const CGraphSeries* GetSeries(int slot) const override;
    bool IsSeriesMasked(int slot) const override;
    int32_t VisibleStart() const override;
    int32_t VisibleEnd() const override;

private:
    CGraphWnd& window_;
};
