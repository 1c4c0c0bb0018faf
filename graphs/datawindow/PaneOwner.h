#pragma once
// What a pane graph window reports to the view that owns it. The view implements it; a
// window without an owner reports nothing.
#include <cstdint>
#include <string>

struct SeriesValues;

class IPaneOwner {
public:
    virtual ~IPaneOwner() = default;

    // The cursor's value of a slot; the cursor values table shows it when it is the table
    // shown. found is false when the cursor meets no sample of the slot.
    virtual void OnGraphCursorValue(int slot, float value, const std::string& format, bool found,
                                    const SeriesValues* values, int index) = 0;
    // The cursor moved to a time: the table shown follows it.
    virtual void OnGraphCursorSample(int32_t time) = 0;
    // The active series changed to a slot (-1: none).
    virtual void RefreshTables(int activeSlot, bool force) = 0;
    // After every paint: the status panes of the visible range.
    virtual void ShowStatusValues() = 0;
    // The meter reading at the cursor and its result code (0, 1 from the data, 2 none).
    virtual void ShowCursorStatusValue(double value, int code) = 0;
    // Before a question about one of the pane's graphs: the window that shows the pane comes to
    // the front, so the user sees the graph asked about.
    virtual void BringToFront() = 0;
};
