#pragma once
// Flagging a time region of the series of a plot that were read from the active series'
// logger file set: which series those are, whether the active one holds the flag there
// already, and setting or clearing the flag in their status files in one staged write.
#include <cstdint>
#include <optional>
#include <vector>

#include "datastore/services/StagedFileSet.h"

class CWordTable;
class IPrompts;
class PlotState;

// The slots whose series were read from a logger channel of the active series' file set (the
// data file's path up to the dot of its extension, however the path is spelt: letter case,
// ".", ".." and doubled separators aside, folder links followed), in display order, the active
// slot first; empty without an active series.
std::vector<int> SlotsOfActiveFileSet(const PlotState& plot);

// Whether any file sample of the active series inside the region holds every bit of the flag
// value.
bool ActiveRegionFlagged(const PlotState& plot, int32_t regionStart, int32_t regionEnd, uint16_t flagValue);

// Sets (set) or clears the flag value for the file samples inside the region of the series in
// the slots, each channel (one data file, however its path is spelt) written once with what
// all its slots ask, in one staged write into the active series' folder. A series whose file
// timing is unknown, a status file that cannot be read whole, or a set that cannot be written
// is told through the prompts and nothing is written: none. A channel shown at another sample count, or whose status file numbers other
// flags than its samples, is told and left out. Otherwise the slots whose status files were
// rewritten, in the order given. `calls` stand in for the staged write's system calls.
std::optional<std::vector<int>> FlagRegion(const PlotState& plot, const std::vector<int>& slots, int32_t regionStart,
                                           int32_t regionEnd, uint16_t flagValue, bool set, const CWordTable& words,
                                           IPrompts& prompts, const StagedWriteCalls& calls = {});
