#pragma once
// The demo data folder: three zones of a small water utility with their sites, a year of
// 15-minute logger data per site, a high-rate pressure transient, a lookup table, a function
// data set and the units files. Every value comes from a fixed seed, so the folder is the
// same each time it is written.
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

enum class Signal { Pressure, Flow, Rainfall, Transient };

struct Channel {
    int number = 1;            // 1 to 16, as in the file names
    Signal signal = Signal::Pressure;
    int16_t category = 1;
    int8_t sensorType = 2;
    float factor = 0.1f;       // engineering value = raw * factor
    std::string text;
    std::vector<float> bandLimits;  // engineering values, as the logger set-up keeps them
};

struct FlaggedRun {
    int64_t first = 0;         // sample index from 0
    int64_t count = 0;
};

struct FileSet {
    int number = 1;
    int32_t start = 0;         // beginning of the first interval
    int32_t interval = 900;    // seconds; for high-rate sets thousandths of a second
    int64_t count = 0;
    bool highRate = false;
    std::vector<int> channels; // channel numbers
    FlaggedRun missing;        // recorded in the header (count 0: none)
    FlaggedRun flagged;        // flagged bad in the status files of every channel (count 0: none)
};

struct Site {
    std::string code;          // seven characters
    std::string name;
    std::string zone;
    uint64_t seed = 0;
    double baseFlow = 10.0;    // l/s
    double staticHead = 50.0;  // m
    std::vector<Channel> channels;
    std::vector<FileSet> sets;
};

struct Zone {
    std::string code;
    std::string name;
};

struct Plan {
    std::vector<Zone> zones;
    std::vector<Site> sites;
    std::string lookupName;
    std::string functionCode;
    std::string functionTitle;
};

const Plan& DemoPlan();
const Channel* FindChannel(const Site& site, int number);

// The raw 16-bit samples the generator writes for a channel of a file set, missing samples
// included (they hold 0).
std::vector<int16_t> RawSamples(const Site& site, const Channel& channel, const FileSet& set);

// Writes the whole folder. The units files are copied from unitsFolder. False with a
// message when something could not be written.
bool WriteDemoDataFolder(const std::string& folder, const std::string& unitsFolder, std::string& error);

}  // namespace demo
