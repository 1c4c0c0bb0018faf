#pragma once
// Setting or clearing one bit of the status flags of a time region of a logger channel, and
// the rewrite of the channel's status file that keeps it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/saving/SavedSpan.h"
#include "datastore/services/DamagedFiles.h"

class CGraphSeries;
class CStagedFileSet;

// The flag values of the two commands.
enum DataFlagValue : uint16_t {
    dataFlagBad = 2,
    dataFlagHighlight = 4,
};

// Where the samples of a channel's data file stand, whatever averaging, decimation or daily
// window the series shows them with: sample k at start + k x interval, in seconds, or in
// hundredths of a second for a high-rate series. The status flags are one per file sample.
struct FileSampleTiming {
    int64_t start = 0;
    int64_t interval = 0;
    int64_t count = 0;
    bool hundredths = false;
};

// None for a series not read from a logger channel or one that no longer knows its file's
// interval and sample count. A start chosen for the series moves its file samples with it.
std::optional<FileSampleTiming> FileSampleTimingOf(const CGraphSeries& series);

// The file samples after the region's start and not after its end (seconds).
std::optional<SampleIndexRange> FileSamplesInRegion(const FileSampleTiming& timing, int32_t regionStart,
                                                    int32_t regionEnd);

// The second a window's X position stands at: X itself in a time window; in a high-rate window
// X counts hundredths from the window's base second, and the part second is dropped, so that
// a region never reaches past what the window shows.
int32_t RegionSecond(bool highRate, int32_t baseTime, int32_t x);

// Whether any flag of the range holds every bit of the flag value.
bool AnyFlagSet(const std::vector<uint16_t>& flags, const SampleIndexRange& range, uint16_t flagValue);

// Puts the bits of the flag value (set) or clears them for every flag of the range.
void ChangeFlags(std::vector<uint16_t>& flags, const SampleIndexRange& range, uint16_t flagValue, bool set);

struct FlagWriteResult {
    enum Result { staged, countMismatch, statusUnreadable, notStaged };
    Result result = staged;
    int64_t statusCount = 0;  // for countMismatch: the flags the status file holds
    DamagedFile damage;       // for statusUnreadable: the status file piece and what is wrong with it
};

// Reads the status file of the channel whose data file is given, changes the flags of every
// range and writes the whole status channel once into the staged set (a file of the set's
// folder): in the tag the file holds, or for a new file tag 84 when the channel's sample code
// is 83, 84, 85 or 113, else tag 4. Only a channel without a status file starts from zero
// flags for every sample; a status file that is there but cannot be read whole, or whose flags
// number other than the series' samples, is left as it is. Nothing is written into a staged
// set that is not ready. Each channel is written once into a set.
FlagWriteResult ApplyFlags(const std::string& dataPath, int64_t sampleCount, const std::vector<SampleIndexRange>& ranges,
                           uint16_t flagValue, bool set, CStagedFileSet& staged);
