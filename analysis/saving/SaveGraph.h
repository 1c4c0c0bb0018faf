#pragma once
// Writing the shown series of a plot, over the visible span, as a user file set
// (file letter U) of a site: one channel per slot (slot + 1), the engineering values as
// floats (sample code 113), a header with the series' channel, category and display records
// and the unit it is shown in, and an annotation file beside. Every file of the set lands in one staged write.
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/channels/LoggerFileSet.h"
#include "datastore/services/StagedFileSet.h"

class CGraphSeries;
class PlotState;

// What of a plot the save takes.
struct GraphToSave {
    struct Slot {
        int slot = 0;
        const CGraphSeries* series = nullptr;
    };
    std::vector<Slot> shown;  // shown series, in slot order
    int64_t visibleStart = 0;
    int64_t visibleEnd = 0;
    bool highRate = false;
    int32_t baseTime = 0;  // the seconds from which a high-rate plot counts its hundredths
};

// The shown (not masked) series of the plot's first 99 slots.
GraphToSave GraphToSaveOf(const PlotState& plot);

struct SaveGraphTarget {
    std::string siteFolder;
    std::string siteCode;  // seven characters
    int fileNumber = 0;
    std::string comment;   // code-page bytes; 40 are kept
    int32_t now = 0;       // the moment of saving, in seconds
    StagedWriteCalls calls;
};

struct SaveGraphResult {
    enum Result { saved, nothingToSave, intervalNotStorable, notWritten };
    Result result = saved;
    int channels = 0;              // written
    std::string seriesName;        // for intervalNotStorable
    std::string failedPath;        // for notWritten
    int error = 0;                 // its errno
};

// The header of one saved series (records in the order of a logger file set's header).
LoggerHeaderContent SeriesHeaderContent(const CGraphSeries& series, int64_t firstTime, int64_t lastTime, int64_t count,
                                        const GraphToSave& graph, const SaveGraphTarget& target);

// Writes every series that has samples in the visible span; nothing when one of them has an
// interval no header can hold, or when any file cannot be written.
SaveGraphResult SaveAllSeries(const GraphToSave& graph, const SaveGraphTarget& target);
