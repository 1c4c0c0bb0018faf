#pragma once
// What one poll of a window's growing data files decides, without the window: which slots'
// files grew, the scales and the zoom to keep across their reload, and the series a grown
// channel reads into.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CGraphSeries;
class PlotState;
struct SeriesSettings;

// The zoom a window shows again once its grown series are rescaled.
struct ZoomAfterGrowth {
    int32_t from = 0;
    int32_t to = 0;
    float minimum = 0;
    float maximum = 0;
};

// How an axis is scaled: automatically, or to the limits a user set.
struct AxisScale {
    uint8_t autoScale = 1;
    float manualMinimum = 0;
    float manualMaximum = 0;
};

class GrowingFilePoll {
public:
    // Polls the watched files of every slot that has them and polls on, in slot order, and
    // takes note of the scales and the active zoom before anything is read again.
    explicit GrowingFilePoll(const PlotState& plot);

    // The slots whose files grew; empty when nothing is to be read again.
    const std::vector<int>& GrownSlots() const { return grown_; }
    // Gives a slot's new axis the manual scale its old one had.
    void KeepScale(PlotState& plot, int slot) const;
    // The zoom the active series showed, moved on by the samples it gained; none when it was
    // not zoomed.
    std::optional<ZoomAfterGrowth> ZoomAfterReload(const PlotState& plot) const;

private:
    std::vector<int> grown_;
    std::vector<AxisScale> scales_;
    std::optional<ZoomAfterGrowth> zoom_;
    int32_t zoomedCount_ = 0;
};

// The channel files of a series read again into a new series that keeps what the files do not
// hold (texts, lines, markers, meter readings, titles, unit, processing), prepared and watching
// the old one's files; null, with the old one untouched, when the read fails or the series has
// no files.
std::unique_ptr<CGraphSeries> ReadSeriesAgain(CGraphSeries& old, const SeriesSettings& settings, int xAxisMode);
