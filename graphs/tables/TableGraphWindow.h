#pragma once
// What the tables read from and ask of their graph window. The pane graph window implements
// it; the tables never hold the window itself.
#include <cstdint>
#include <string>
#include <vector>

class CGraphSeries;

class ITableGraphWindow {
public:
    virtual ~ITableGraphWindow() = default;

    // 0 time in seconds, 1 high-rate time in hundredths, 2 value X, 3 X-Y.
    virtual int XAxisMode() const = 0;
    // 1: time, date and day name; 2: time and weekday; any other value: time only.
    virtual int TableDateMode() const = 0;
    // The time text and date text of an X position; returns the weekday (0 Sunday to 6).
    virtual int FormatXText(int32_t x, std::string& timeText, std::string& dateText) const = 0;

    virtual int SlotCount() const = 0;
    // The series of a slot, null when the slot is empty.
    virtual CGraphSeries* SlotSeries(int slot) const = 0;
    virtual bool SlotMasked(int slot) const = 0;
    // The slot's image in the icon list: 85 + its colour index, 118 + it while its series
    // watches growing files.
    virtual int SlotIcon(int slot) const = 0;
    // The units text of the slot's series as the window shows it.
    virtual std::string SlotUnitsText(int slot) const = 0;
    // The active slot, -1 without an active series.
    virtual int ActiveSlot() const = 0;
    // The occupied slots in the window's order list; the active one comes first.
    virtual std::vector<int> SlotOrder() const = 0;
    // Zooms Y to the active series' range after its values changed.
    virtual void ResetYZoom() = 0;
};
