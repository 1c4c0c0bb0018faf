/*
 * Answers the plot's questions about each slot by looking up the slot's series in the window and
 * reading its channel setup. The unit text, the scaling and the sample test come from the data
 * graph rules. An empty slot gets an empty text, an unchanged value or a hidden point.
 */
#include "graphs/datawindow/ChannelPresentation.h"

#include "datastore/channels/Units.h"
#include "graphs/datawindow/DataGraphRules.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"

const ChannelSetup* ChannelPresentation::Channel(int slot) const
{
    // The series is looked up afresh on each call, so a slot emptied since the last call gives
    // null.
    const CGraphSeries* series = window_.Plot().GetSeries(slot);
    return series ? &series->Channel() : nullptr;
}

std::string ChannelPresentation::SeriesLabel(int slot) const
{
    const ChannelSetup* channel = Channel(slot);
    if (!channel) return {};
    const std::string category = channel->category.Name();
    if (window_.Options().axisTitles) return category + ":";
    return category + " - " + GetUnitsText(slot);
}

std::string ChannelPresentation::GetUnitsText(int slot) const
{
    const ChannelSetup* channel = Channel(slot);
    return channel ? ChannelUnitsText(*channel) : std::string();
}

float ChannelPresentation::ToDisplayValue(float value, int slot) const
{
    const ChannelSetup* channel = Channel(slot);
    // Scaling uses the channel's unit factor and offset, and FromDisplayValue undoes it with the
    // same pair.
    return channel ? ScaleValue(value, channel->unitFactor, channel->unitOffset) : value;
}

float ChannelPresentation::FromDisplayValue(float value, int slot) const
{
    const ChannelSetup* channel = Channel(slot);
    return channel ? UnscaleValue(value, channel->unitFactor, channel->unitOffset) : value;
}

bool ChannelPresentation::IsPointShown(const SeriesValues& values, int slot, int index) const
{
    const ChannelSetup* channel = Channel(slot);
    return channel && ::IsSampleShown(hideFlagged_, values, *channel, index);
}
