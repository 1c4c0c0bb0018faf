/*
 * Turns channel setups, shown axes and the graph option record into the data window's decisions.
 * Each function reads only its arguments, with the option record read by field index, and writes
 * only into the style and plot it is given.
 */
#include "graphs/datawindow/DataGraphRules.h"

#include <algorithm>

#include "datastore/settings/DisplaySettings.h"
#include "graphs/series/ChannelSetup.h"
#include "graphs/series/ObservedSamples.h"
#include "graphs/series/SeriesValues.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Fields of the graph option record after the slot pen widths: style, width pairs and
// on, style, width triples.
constexpr size_t kLimitLinePen = 28;
// Each pair or triple follows the one before: limit line style 28 and width 29, grid style 30 and
// width 31, active override on 32, style 33 and width 34, second override on 35, style 36 and
// width 37.
constexpr size_t kGridPen = 30;
constexpr size_t kActiveOverride = 32;
constexpr size_t kSecondOverride = 35;

}  // namespace

bool IsSampleShown(bool hideFlagged, const SeriesValues& values, const ChannelSetup& channel, int64_t index)
{
    // With hiding off every index is shown, without looking at any status.
    return !hideFlagged || IsObservedSample(values, channel, index);
}

std::string ChannelUnitsText(const ChannelSetup& channel)
{
    return channel.unitName ? *channel.unitName : channel.inlineUnits;
}

std::string BuildLegendText(const ChannelSetup& channel)
{
    std::string text = channel.category.Name();
    const std::string units = ChannelUnitsText(channel);
    // An empty unit text leaves just the category, so the legend reads "Flow" plus the sign
    // suffix, with no trailing " - ".
    if (!units.empty()) text += " - " + units;
    return text + SignOptionSuffix(GetChannelSignOption(&channel.config));
}

bool NeedsSecondAxisLabels(const std::vector<ShownAxis>& axes)
{
    // Each axis is compared with the first; an empty list never reaches front() and gives false.
    for (const ShownAxis& axis : axes)
        if (!axis.autoScale || axis.categoryCode != axes.front().categoryCode) return true;
    return false;
}

int ApplyGraphOptionsToStyle(const GraphOptions& options, GraphStyle& style, PlotState& plot)
{
    // Only slots that both the plot and the record have are set; any other slot keeps its style.
    const size_t slots = std::min<size_t>(size_t(plot.SlotCount()), GraphOptions::kSlotCount);
    for (size_t slot = 0; slot < slots; ++slot) {
        SlotStyle& own = plot.StyleOf(int(slot));
        own.colour = options.U8(GraphOptions::kSlotColours + slot);
        // Slot pen styles are read signed, and every other field is read unsigned.
        own.penStyle = options.I8(GraphOptions::kSlotPenStyles + slot);
        own.penWidth = options.U8(GraphOptions::kSlotPenWidths + slot);
    }
    style.limitLineColour = options.U8(GraphOptions::kLimitLineColour);
    style.plotBackgroundColour = options.U8(GraphOptions::kBackgroundColour);
    style.gridColour = options.U8(GraphOptions::kGridColour);
    style.axisColour = options.U8(GraphOptions::kAxisColour);
    style.limitLinePenStyle = options.U8(kLimitLinePen);
    style.limitLinePenWidth = options.U8(kLimitLinePen + 1);
    style.gridPenStyle = options.U8(kGridPen);
    style.gridPenWidth = options.U8(kGridPen + 1);
    style.activeOverrideOn = options.U8(kActiveOverride);
    style.activePenStyle = options.U8(kActiveOverride + 1);
    style.activePenWidth = options.U8(kActiveOverride + 2);
    style.secondOverrideOn = options.U8(kSecondOverride);
    style.secondPenStyle = options.U8(kSecondOverride + 1);
    style.secondPenWidth = options.U8(kSecondOverride + 2);
    return options.U8(GraphOptions::kBackgroundMode);
}

// Colour index 3 gives 88, or 121 while watching files.
int SlotIconIndex(int colourIndex, bool watchingFiles) { return (watchingFiles ? 118 : 85) + colourIndex; }

bool GetRawSampleValue(int rawValueMode, const ChannelSetup& channel, int64_t index, int32_t& value)
{
    // Any of these conditions gives false and leaves value untouched.
    if (rawValueMode == 0 || channel.sampleKind != 0 || channel.averagingOn || channel.decimationOn) return false;
    if (index < 0 || index >= channel.rawCount) return false;
    // The 32-bit array wins whenever it holds anything. Each array is also bounds-checked, so a
    // raw count larger than the array still gives false.
    if (!channel.rawI32.empty()) {
        if (size_t(index) >= channel.rawI32.size()) return false;
        value = channel.rawI32[size_t(index)];
        return true;
    }
    if (size_t(index) >= channel.rawI16.size()) return false;
    value = channel.rawI16[size_t(index)];
    return true;
}
