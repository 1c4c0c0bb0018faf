#pragma once
// A logger file set of one float channel of any length up to the pieces' limit: a header,
// data pieces of sixteen 64,000-byte records each, and no status file (every flag clear). The
// samples are a slow wave with a ripple, the same each time, written a piece at a time so
// that a set larger than memory can be made.
#include <cstdint>
#include <string>

namespace fileset {

struct FloatSetPlan {
    std::string siteCode = "9000001";  // seven characters
    int32_t start = 0;                 // beginning of the first interval; 0: 2024-01-01 00:00
    int32_t interval = 1;              // seconds
    int64_t samples = 0;
};

// The most samples one set holds: 999 pieces of 16 records of 16,000 samples.
constexpr int64_t kMostSamples = int64_t(999) * 16 * 16000;

// Sample i of every set.
float SampleValue(int64_t i);

// Writes the set into the site's folder under dataFolder (made when missing) and gives the path
// of its data file. False with a message when the plan cannot be written.
bool WriteFloatFileSet(const std::string& dataFolder, const FloatSetPlan& plan, std::string& dataPath,
                       std::string& error);

}  // namespace fileset
