#pragma once
// Saving the edited samples of a logger channel's visible span as the next file set of its
// letter in the channel's folder: a copy of the source header with its start, count and
// comment brought up to date, and a data file of the span's samples in the header's sample
// code. The status and annotation files are not copied. Both files land in one staged write.
#include <cstdint>
#include <string>

#include "datastore/services/StagedFileSet.h"

class CGraphSeries;

// The visible span of a window and how it counts time.
struct VisibleSpan {
    int64_t start = 0;
    int64_t end = 0;
    bool highRate = false;
    int32_t baseTime = 0;  // the seconds from which a high-rate window counts its hundredths
};

struct SaveEditedResult {
    enum Result { saved, noData, generated, usedUp, taken, headerUnreadable, notWritten };
    Result result = saved;
    std::string headerPath;  // of the new set, once a number was found
    std::string takenPath;
    std::string failedPath;  // the source header that could not be read, or the file not written
    int error = 0;           // its errno; EBADMSG for a damaged source header
};

// The header's comment marked as edited: the mark alone for no comment, the mark put in
// front of a comment that does not hold it yet; 40 characters at most.
std::string MarkedComment(const std::string& comment, const std::string& mark);

// Only a series that holds the channel's samples as its files do is saved: read from a
// logger data file, not averaged, decimated or cut to a daily window, and with the raw array
// of the header's sample code one to one with its values. The samples of a daylight-shifted
// series are saved where the files hold them. A source header that is there but cannot be read,
// or is damaged (also when it went bad while it was copied), is left as it is and is the file
// a failure names.
SaveEditedResult SaveEditedData(const CGraphSeries& series, const VisibleSpan& span, const std::string& mark,
                                const StagedWriteCalls& calls = {});

// The header path the next save of the data file would write: the data file's folder, letter
// and channel with the new number; empty when none is free.
std::string NextEditedHeaderPath(const std::string& dataPath);
