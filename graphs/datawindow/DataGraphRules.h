#pragma once
// Plain rules of the data graph window: which samples are drawn, the legend of a channel,
// when the second Y axis gets its own labels, the style from the graph options and the
// pane's slot icons and raw sample values.
#include <cstdint>
#include <string>
#include <vector>

#include "graphs/series/ObservedSamples.h"

struct ChannelSetup;
struct GraphStyle;
struct SeriesValues;
class GraphOptions;
class PlotState;

// False when hiding is on and the raw sample's status (clamped to the status array) is
// missing or flagged bad.
bool IsSampleShown(bool hideFlagged, const SeriesValues& values, const ChannelSetup& channel, int64_t index);

// The unit name, else the inline units text.
std::string ChannelUnitsText(const ChannelSetup& channel);
// The category name, " - " and the units text when there is one, then the suffix of the
// channel configuration's sign option: "Flow - l/s (-ve to 0)".
std::string BuildLegendText(const ChannelSetup& channel);

struct ShownAxis {
    int32_t categoryCode = 0;
    bool autoScale = true;
};
// The second axis has labels of its own when the shown axes differ in category or any of
// them is not auto-scaled.
bool NeedsSecondAxisLabels(const std::vector<ShownAxis>& axes);

// The option record's colours, pens and overrides into the window's style and the first
// eight slots' styles. Returns the background mode.
int ApplyGraphOptionsToStyle(const GraphOptions& options, GraphStyle& style, PlotState& plot);

// Icon of a slot in the main frame's list: 85 + colour index, 118 + it while watching files.
int SlotIconIndex(int colourIndex, bool watchingFiles);

// The raw count of sample index when the tables show raw values (mode not 0) and the channel
// keeps integer counts, neither averaged nor reduced: the 32-bit sample when there are
// 32-bit samples, else the 16-bit one. False at or past the raw count.
bool GetRawSampleValue(int rawValueMode, const ChannelSetup& channel, int64_t index, int32_t& value);
