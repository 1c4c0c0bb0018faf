#pragma once
// What a graph window tells whoever shows it: the pointer's time and each shown series' value
// under it, a finished paint, and a reload's new series in its slot (before the old one is
// released) with the reprocessing the reloaded values need. Each does nothing unless the
// owner wants it.
#include <cstdint>
#include <string>

class CGraphSeries;
struct ChannelSetup;
struct SeriesValues;

class IGraphWndEvents {
public:
    virtual ~IGraphWndEvents() = default;

    virtual void OnCursorTime(int32_t time) {}
    // found is false when the pointer meets no sample of the slot.
    virtual void OnCursorValue(int slot, float value, const std::string& format, bool found, const SeriesValues* values,
                               int index)
    {
    }
    virtual void OnPaintDone() {}
    virtual void OnSeriesReplaced(int slot, CGraphSeries* series) {}
    // Reapplies averaging and a daily window to reloaded values.
    virtual void ReprocessSeries(SeriesValues& values, ChannelSetup& channel, bool averagingOn,
                                 int32_t averagingInterval, bool windowOn, int32_t windowStart, int32_t windowEnd)
    {
    }
};
