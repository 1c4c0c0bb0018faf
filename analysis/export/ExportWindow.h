#pragma once
// What the export writers and dialogs read from a graph window, and a window made of plain
// values that stands for one.
#include <cstdint>
#include <string>
#include <vector>

class CGraphSeries;

class IExportWindow {
public:
    virtual ~IExportWindow() = default;

    // 0 time in seconds, 1 high-rate time in hundredths of a second, 2 and 3 value X.
    virtual int XAxisMode() const = 0;
    // The time text and date text of an X value; the weekday, or -1 when nothing was written.
    virtual int FormatXText(int32_t x, std::string& timeText, std::string& dateText) const = 0;
    // False for a sample the window hides (missing or flagged while such samples are hidden).
    virtual bool IsSampleShown(const CGraphSeries& series, int32_t index) const = 0;
    virtual int SlotCount() const = 0;
    // The series of a slot, -1 meaning the active slot; null for an empty slot.
    virtual const CGraphSeries* GetSeries(int slot) const = 0;
    virtual bool IsSeriesMasked(int slot) const = 0;
    virtual int32_t VisibleStart() const = 0;
    virtual int32_t VisibleEnd() const = 0;
};

// The X texts of a graph window: time of day and date in the date order for times in
// seconds, hundredths after the time for high-rate windows (x counted from the base time),
// and the active series' labels or X values for the value modes.
int FormatWindowXText(int xAxisMode, int32_t x, int32_t baseTime, const CGraphSeries* activeSeries,
                      int dateOrder, std::string& timeText, std::string& dateText);

// The raw sample that value i of a series stands for, through averaging and decimation.
int32_t MapToRawSampleIndex(const CGraphSeries& series, int32_t index);

// A window held as plain values: its slots, which of them are masked, the active slot, the
// visible range and the settings its texts and hidden samples follow.
class CExportWindowValues : public IExportWindow {
public:
    struct Slot {
        const CGraphSeries* series = nullptr;
        bool masked = false;
    };

    std::vector<Slot> graphSlots;
    int activeSlot = -1;
    int xAxisMode = 0;
    int32_t baseTime = 0;  // high-rate windows: the second from which X counts
    int32_t visibleStart = 0;
    int32_t visibleEnd = 0;
    int dateOrder = 0;
    bool hideFlagged = false;

    int XAxisMode() const override { return xAxisMode; }
    int FormatXText(int32_t x, std::string& timeText, std::string& dateText) const override;
    bool IsSampleShown(const CGraphSeries& series, int32_t index) const override;
    int SlotCount() const override { return int(graphSlots.size()); }
    const CGraphSeries* GetSeries(int slot) const override;
    bool IsSeriesMasked(int slot) const override;
    int32_t VisibleStart() const override { return visibleStart; }
    int32_t VisibleEnd() const override { return visibleEnd; }
};
