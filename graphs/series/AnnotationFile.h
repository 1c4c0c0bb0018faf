#pragma once
// The annotation file of a channel: the data file's path with last letter 'T', a record file
// that keeps the series' title, the upper and lower limit lines, the zero line and the texts.
#include <string>

#include "datastore/channels/ChannelFiles.h"
#include "graphs/series/SeriesValues.h"

// Writes what the values hold into the annotation file, or removes the file when there is
// nothing to keep. The file is written beside the old one and renamed over it, so a failed
// write (false, with `error` given the errno) leaves the old file as it was.
bool WriteAnnotationFile(const SeriesValues& values, const ChannelFiles& files, int* error = nullptr);
bool WriteAnnotationFile(const SeriesValues& values, const std::string& dataPath);

// Reads the annotation file into the values: the name, the two limit lines as saved, the zero
// line and the texts. A missing file changes nothing.
void ReadAnnotationFile(SeriesValues& values, const ChannelFiles& files);
void ReadAnnotationFile(SeriesValues& values, const std::string& dataPath);
