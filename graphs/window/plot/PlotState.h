#pragma once
// What a graph window shows, without the window: the slots with their series and Y axes, the
// order they are shown in, the X extent, the X axis mode and graph type, and where the layout
// put the plot. The maps between times, values and pixels come from it.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "graphs/window/plot/GraphLayout.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/PlotMaps.h"
#include "graphs/window/plot/SampleExtents.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/plot/ZoomMath.h"

class CGraphSeries;
struct SeriesValues;

// The X range of all the shown series and the part of it in view, in the units of the X axis
// mode. baseTime is the second high-rate X counts hundredths from.
struct XExtent {
    int32_t fullStart = 800000000;
    int32_t fullEnd = 900000000;
    int32_t visibleStart = 800000000;
    int32_t visibleEnd = 900000000;
    int32_t baseTime = 0;
};

// One numbered place for a series, the Y axis kept for it and how it is drawn. The style
// belongs to the place: a series put into it later is drawn the same way. The summary of
// the series' samples speeds the repaints of a dense series; it follows the samples itself.
struct PlotSlot {
    // Shared with every other window that shows the series.
    std::shared_ptr<CGraphSeries> series;
    std::unique_ptr<SeriesAxis> axis;
    SlotStyle style;
    SampleBlockSummary summary;
};

class PlotState {
public:
    static constexpr int kSlotGrowth = 8;

    PlotState();
    ~PlotState();
    PlotState(const PlotState&) = delete;
    PlotState& operator=(const PlotState&) = delete;

    // ---- slots ----
    int SlotCount() const { return int(slots_.size()); }
    // Grows the slots and the order list to n, each new slot with the style of its number;
    // false when n is not above the slot count.
    bool SetSlotCount(int n);
    // slot -1 in these: the active slot. Null for an empty or unknown slot.
    CGraphSeries* GetSeries(int slot) const;
    // The series with the hold on it, for another window to show it as well.
    std::shared_ptr<CGraphSeries> SharedSeries(int slot) const;
    SeriesValues* GetSeriesValues(int slot) const;
    SeriesAxis* GetSeriesAxis(int slot) const;
    // A masked series is held but not drawn, labelled or scaled. SetSeriesMasked is false when
    // the flag stayed as it was or the slot is empty.
    bool SetSeriesMasked(int slot, bool masked);
    bool IsSeriesMasked(int slot) const;
    // The slot's colour and pen, held or empty; std::out_of_range for a slot beyond the count.
    const SlotStyle& StyleOf(int slot) const { return slots_.at(size_t(slot)).style; }
    SlotStyle& StyleOf(int slot) { return slots_.at(size_t(slot)).style; }
    // The summary a slot's series is drawn through; std::out_of_range for a slot beyond the count.
    SampleBlockSummary& SummaryOf(int slot) { return slots_.at(size_t(slot)).summary; }
    // The first empty slot, -1 when every slot holds a series.
    int FreeSlot() const;
    // Puts a series into an empty slot, holding it, gives it a new axis and brings it to the
    // front.
    void Place(int slot, std::shared_ptr<CGraphSeries> series);
    // Swaps the series of a slot for another, keeping the slot's axis; the old one goes with
    // its last holder.
    void Replace(int slot, std::shared_ptr<CGraphSeries> series);
    // A new axis from the slot's series' range.
    void ResetAxis(int slot);
    // Gives up the slot's series (which goes with its last holder) and its axis, and takes the slot
    // out of the order list: the entries after it move forward. The slot keeps its style.
    void ReleaseSlot(int slot);

    // ---- order and shown series ----
    const std::vector<int32_t>& Order() const { return order_; }
    int ActiveSlot() const { return order_.empty() ? -1 : order_[0]; }
    // The last slot in the order list, -1 when it is empty: bringing it to the front cycles
    // through the series.
    int GetLastOrderedSlot() const;
    // Puts the slot at entry 0, moving the entries before it back by one; a slot not in the
    // list takes the last entry's place.
    void MoveToFront(int slot);
    // Takes the slots with a series that the order list lacks into it, at the front.
    void OrderEveryHeldSlot();
    int ShownCount() const { return shown_; }
    // Clamped to 1 .. the slot count; false when nothing changed. One shown series has one axis.
    bool SetShownCount(int n);
    // How many Y axes the layout labels: 1 or 2.
    int AxisCount() const { return axisCount_; }
    // The slot of order entry `entry` when it is shown and holds a series.
    bool ShownEntry(int entry, int& slot) const;
    // The shown slots holding a series, front first.
    std::vector<int> ShownSlots() const;

    // ---- ranges ----
    // Full Y ranges of the shown axes (shared by category among auto-scaled axes, padded) and
    // the full X extent; the visible ranges are left alone.
    void RescaleRanges(bool yRangeIncludesZero, bool alignZoom);
    // Pixels per unit and zero row of every shown axis for the plot's height.
    void ScaleAxes();
    // The visible X values of the value modes from the active series; false without one.
    bool ValueXRange(double& left, double& right) const;

    // ---- zoom ----
    // Every shown axis and X back to their full ranges, their zoom histories emptied; false
    // when nothing was zoomed.
    bool ZoomFull();
    // Zooms every shown axis by the fractions yMin, yMax make of the active axis' full range,
    // and X to x1 .. x2 (at least two sample intervals; whole steps with alignZoom on a time
    // axis); each shown axis remembers where it was. False without an active series.
    bool ZoomTo(int32_t x1, int32_t x2, float yMin, float yMax, bool alignZoom);
    // Every shown axis, and X, back to where each last was; false when none remembers a zoom.
    bool ZoomOut();
    // True while the active axis remembers a zoom.
    bool IsZoomed() const;
    // X moved to the horizontal bar's position q, its span kept; false when the start stays.
    bool ScrollX(const HorizontalBar& bar, int q);
    // Every shown axis with a tick step moved to the vertical bar's position q, its span kept.
    void ScrollY(int barMaximum, int q);

    // The X value under column x: with snap, the time of the active series' sample at or
    // before it.
    int32_t TimeAtX(int x, bool snap) const { return MapX().XAt(x, snap, GetSeriesValues(-1)); }
    // How far row y stands above the bottom of the slot's visible range, in its values; 0 for
    // an empty slot.
    float ValueAtY(int y, int slot) const;
    // The slot's sample under column x (snap on: at the active series' sample time there) or
    // its value at row y (snap off, the slot shown); false when there is none.
    bool ValueAtPointer(int slot, int x, int y, bool snap, float& value, int& index) const;

    // ---- maps ----
    XMap MapX() const;
    YMap MapY(const SeriesAxis& axis) const { return YMap(axis, layout.plot.top, layout.plot.bottom); }

    // ---- modes ----
    int GraphType() const { return graphType_; }
    bool Is3D() const { return threeD_; }
    void SetGraphType(int type);

    int xAxisMode = 0;
    XExtent extent;
    GraphLayout layout;
    XTicks xTicks;
    // K: the shown series the layout gave room for.
    int drawnSeries = 0;
    // The column of the cursor line; past the plot's right edge: no cursor line.
    int32_t cursorX = 0;
    bool CursorLineShown() const { return cursorX <= layout.plot.right; }
    void HideCursorLine() { cursorX = layout.plot.right + 1; }

    // ---- what a change left out of date ----
    // A change of the plot marks what it left out of date (staleParts, StaleParts.h) and tells
    // whoever shows the plot, who brings it up to date.
    void Invalidate(unsigned parts);
    unsigned Stale() const { return stale_; }
    void ClearStale(unsigned parts) { stale_ &= ~parts; }
    // Who is told of each mark (not owned by the plot); empty: nobody.
    void SetInvalidationListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    std::vector<PlotSlot> slots_;
    std::vector<int32_t> order_;
    int shown_ = kSlotGrowth;
    int axisCount_ = 2;
    int graphType_ = 0;
    bool threeD_ = false;
    unsigned stale_ = 0;
    std::function<void()> listener_;
};
