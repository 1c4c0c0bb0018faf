#pragma once
// One channel's samples read from its data pieces straight into the arrays a series keeps:
// the raw counts of an integer channel and the engineering values of every channel, each
// record converted while it is in cache. A float channel's samples are its values and are
// held once.
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/channels/SampleArray.h"
#include "datastore/channels/SampleConversion.h"
#include "datastore/records/SampleCode.h"

struct ChannelSamples {
    std::vector<int16_t> rawI16;  // 16-bit channels
    std::vector<int32_t> rawI32;  // 32-bit channels
    SampleArray values;           // engineering values; a float channel's samples as stored
    // The range as a walk from the first value to the last finds it: a NaN first value stays.
    float minimum = 0.0f;
    float maximum = 0.0f;
};

// The samples from index `first` on, up to index `last` (exclusive); a fill run reaching past
// it is clipped. Records follow one another as one stream of bytes (records::RecordJoin::
// ByteStream), as the gathering read joins them. The read stops after the whole records of a
// piece that was cut short. False when a
// piece fails its check or the pieces hold no sample bytes at all; true with no samples when
// `first` lies beyond them.
bool ReadChannelSamples(const std::string& dataPath, SampleCode code, const RawSampleConverter& convert, int64_t first,
                        int64_t last, ChannelSamples& out);
