#pragma once
// Where the values of a series came from. Commands that act on a channel's files (transducers,
// logger parameters, data flags) are offered only for a series read from a logger data file.
#include <cstdint>

enum class SeriesOrigin : uint8_t {
    loggerDataFile,  // read from a channel's logger data file
    siteOrZone,      // built by the site loader from one or more sites' files
    functionSet,     // built from a function data set's members
    madeByTool,      // computed: derived, merged, an overlay, a distribution, a shifted copy
};
