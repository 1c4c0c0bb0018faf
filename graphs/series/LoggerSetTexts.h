#pragma once
// The logger file sets a site channel's values were gathered from, in the order the loader took
// them. A text of such a channel is kept in the annotation file of the set that holds its time,
// so the texts stay with the logger's own files and come back whenever that time is loaded.
#include <cstdint>
#include <string>
#include <vector>

#include "graphs/series/SeriesValues.h"

class LoggerSetTexts {
public:
    struct Set {
        std::string path;   // any file of the channel in the set
        int32_t first = 0;  // the beginning of the first sampling interval
        int32_t last = 0;   // the end of the last one: the set holds sample times in (first, last]
    };

    LoggerSetTexts() = default;
    explicit LoggerSetTexts(std::vector<Set> sets) : sets_(std::move(sets)) {}

    bool Empty() const { return sets_.empty(); }
    const std::vector<Set>& Sets() const { return sets_; }

    // The set that keeps a text at this sample time: the first that holds the time, else (a
    // time in a gap between sets) the latest to begin before it; -1 when none begins before it.
    int Holding(int32_t sampleTime) const;

    // Adds the texts of the sets' annotation files that fall in the values' span, each from the
    // set that keeps it.
    void ReadTexts(SeriesValues& values) const;

    // Writes the values' texts into the annotation files of the sets that keep them; a text of the
    // span that is no longer in the values leaves its file, texts outside the span stay. False at
    // the first file that could not be written, with its path and the errno.
    bool WriteTexts(const SeriesValues& values, std::string& failedPath, int& error) const;

private:
    std::vector<Set> sets_;
};
