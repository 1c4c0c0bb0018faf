#pragma once
// The annotation file of a channel: the data file's path with last letter 'T', a record file
// that keeps the series' title, the upper and lower limit lines, the zero line and the texts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datastore/channels/ChannelFiles.h"
#include "graphs/series/SeriesValues.h"

// How a write puts the texts into the annotation file, and what became of the old file.
struct AnnotationFileWrite {
    // Taken off every text's sample and text time as it is written (CGraphSeries::TextShiftOfNewStart).
    int32_t textTimeShift = 0;
    // Out: the errno of a failure.
    int error = 0;
    // Out: the new name of a damaged old file that was moved aside; empty when none was.
    std::string keptAs{};
};

// Writes what the values hold into the annotation file, or removes the file when there is
// nothing to keep. The file is written beside the old one and renamed over it, so a failed
// write (false, with write.error set) leaves the old file as it was. A damaged old file, which
// its reader gave up on, is first moved aside under a name of its own (KeepAside) so that
// nothing it holds is lost; one that cannot be moved is left as it is (false, EBADMSG).
bool WriteAnnotationFile(const SeriesValues& values, const ChannelFiles& files, AnnotationFileWrite& write);
bool WriteAnnotationFile(const SeriesValues& values, const std::string& dataPath);

// Reads the annotation file into the values: the name, the two limit lines as saved, the zero
// line and the texts. A missing file changes nothing.
void ReadAnnotationFile(SeriesValues& values, const ChannelFiles& files);
void ReadAnnotationFile(SeriesValues& values, const std::string& dataPath);

// Adds to the values the file's texts whose sample times `wanted` picks.
void ReadAnnotationTexts(SeriesValues& values, const ChannelFiles& files, const std::function<bool(int32_t)>& wanted);

// Rewrites the texts of the annotation file: those whose sample times `replaced` picks give way
// to `texts`, the rest stay, all in time order; the title and line records stay as they are, byte
// for byte. A file left with nothing is removed, and none is made for nothing. A file that is
// there but damaged (false, EBADMSG) or cannot be read (false, its errno) is left alone.
bool ReplaceAnnotationTexts(const ChannelFiles& files, const std::function<bool(int32_t)>& replaced,
                            const std::vector<TextAnnotation>& texts, int* error = nullptr);
