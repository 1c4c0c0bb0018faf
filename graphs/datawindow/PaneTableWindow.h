/*
 * Adapts a pane graph window to the ITableGraphWindow interface its tables read. It only keeps a
 * reference to the window, so the window must outlive the adapter.
 */
#pragma once
// The pane graph window as its tables see it.
#include "graphs/tables/TableGraphWindow.h"

class CPaneGraphWnd;

class CPaneTableWindow : public ITableGraphWindow {
public:
    explicit CPaneTableWindow(CPaneGraphWnd& window) : window_(window) {}

    int XAxisMode() const override;
    int TableDateMode() const override;
    int FormatXText(int32_t x, std::string& timeText, std::string& dateText) const override;
    int SlotCount() const override;
    CGraphSeries* SlotSeries(int slot) const override;
    bool SlotMasked(int slot) const override;
    int SlotIcon(int slot) const override;
    std::string SlotUnitsText(int slot) const override;
    int ActiveSlot() const override;
    std::vector<int> SlotOrder() const override;
    void ResetYZoom() override;

private:
    CPaneGraphWnd& window_;
};
