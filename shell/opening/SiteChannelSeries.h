#pragma once
// What the location record of a site channel adds to a series made from value arrays: the
// channel's text, its display record (band limits and alarm levels, as a channel header keeps
// them), its two alarm levels as the upper and lower limit lines, and the points of the
// channel's time/value file.
#include <vector>

#include "datastore/channels/TimeValueFile.h"
#include "datastore/locations/LocationRecord.h"
#include "graphs/series/GraphSeries.h"

// The channel text of the channel's configuration, the channel's display record, and, when
// the record's limits apply, the channel's upper and lower limits with their on bytes as limit
// lines 0 and 1 (no labels). Channel n counts from 0; a channel outside the record's sixteen
// adds nothing.
void ApplySiteChannel(CGraphSeries& series, const LocationRecord& site, int channel);

// The points of the time/value file whose key stands in the channel's key entry, as meter
// readings; none when the channel has no file or its file no points.
std::vector<MeterReading> ReadChannelTimeValues(const TimeValueSettings& settings, const LocationRecord& site,
                                                int channel);
