#pragma once
// Time/value files (V-files) of a site: found by the key in their header, read as a sorted
// list of points.
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/locations/LocationRecord.h"

// Where V-files are looked for, and the time a lone point takes.
struct TimeValueSettings {
    std::string dataFolder;
    SiteCodeWidths widths;
    int32_t now = 0;  // wall-clock seconds
};

struct TimeValuePoint {
    int32_t time;  // wall-clock seconds
    double value;
};

// The header file "V????001.0?H" in the site's folder of the data folder whose record F/1
// holds the 11-byte key as text. True when found: `path` is the header's path and
// `wideValues` its record F/2 (0 when it has none).
bool FindVFile(const TimeValueSettings& settings, const std::string& siteCode, const char key[11], std::string& path,
               uint8_t& wideValues);

// The points of the V-file of the key, sorted by time: {i32 time, f64 value} when F/2 is set,
// else {i32 time, f32 value}. With `onePoint` and no points, one point at the current time with
// value 0. `path` becomes the data file's path (empty when there is no V-file); `wideValues`
// receives F/2 (1 without a V-file) when given.
std::vector<TimeValuePoint> ReadTimeValueSeries(const TimeValueSettings& settings, const std::string& siteCode,
                                                const char key[11], std::string& path, bool onePoint,
                                                uint8_t* wideValues);
