#pragma once
// Opening the channels of one logger file set straight into a graph window: the header files
// "<base>.NNH" found beside the base path, each channel's header, site and title, the
// period of a long high-rate file, and the load of each channel into a new series.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "datastore/channels/TimeValueFile.h"
#include "datastore/loading/Resampling.h"
#include "datastore/locations/LocationDb.h"
#include "datastore/locations/LocationRecord.h"
#include "graphs/series/SeriesSettings.h"

class CDamagedFiles;
class CGraphSeries;
class CUnitTable;
class CWordTable;
class IPrompts;

constexpr int kFileSetChannels = 64;
// A high-rate file with more readings asks for a period.
constexpr int32_t kMaxWholeReadings = 75000000;

using ChannelPresence = std::array<bool, kFileSetChannels>;

// The channel number of a header file name: the two characters before its last, as a decimal
// number; 0 when the name is shorter than three characters or they are no digits.
int HeaderChannelNumber(const std::string& fileName);
// The channels 1 to 64 whose header files "<base>.??H" exist; with a mask (64 bytes) only
// those whose byte n - 1 is set.
ChannelPresence FindPresentChannels(const std::string& basePath, const uint8_t* mask);
// "<base>.NNH" or "<base>.NND".
std::string ChannelFilePath(const std::string& basePath, int channel, char letter);

// The header records of one channel the load needs. A header without site code is read once
// more; still without it the code is "???????".
struct ChannelHeaderInfo {
    std::string siteCode;
    std::string text;  // 4/0, at most 40 characters
    int32_t readingCount = 0;
    bool highRate = false;     // A/32 present
    uint16_t highRateInterval = 0;
    int32_t startSeconds = 0;  // B/0
};
ChannelHeaderInfo ReadChannelHeaderInfo(const std::string& headerPath, int siteCodeWidth1, int siteCodeWidth2);

// The kind letter and file number of the base path: the five characters that start eight
// before the end of its file name; empty when the name is shorter.
std::string FileIdentity(const std::string& basePath);

// The readings to load: all (count -1), a chosen period cut at the file's end, or none when
// the period starts at or past the last reading.
struct ReadingWindow {
    int32_t first = 0;
    int32_t count = -1;
    bool empty = false;
};
// A chooser given the start time, the interval in hundredths and the reading count returns the
// first reading and the count.
template <typename Chooser>
ReadingWindow ChooseReadingWindow(const ChannelHeaderInfo& header, Chooser&& choose)
{
    ReadingWindow w;
    if (!header.highRate || header.readingCount <= kMaxWholeReadings) return w;
    choose(header.startSeconds, int32_t(header.highRateInterval / 10), header.readingCount, w.first, w.count);
    if (w.first < 0) w.first = 0;
    if (w.first >= header.readingCount || w.count <= 0) {
        w.empty = true;
        return w;
    }
    if (int64_t(w.first) + w.count > header.readingCount) w.count = header.readingCount - w.first;
    return w;
}

// The site's flow-figure inputs, and for channels 1 to 16 the limit lines when the site
// applies them.
void ApplyLocationToSeries(CGraphSeries& series, const LocationRecord& site, int channel);
// The site's name and the channel's name (channels 1 to 16) for the title.
std::string LocationChannelName(const LocationRecord& site, int channel);

// The word shown for a load result; 0 when the series is kept without a message.
int LoadResultWord(int result);
inline bool LoadResultKeepsSeries(int result) { return result == 0 || result == 1; }

// The processing asked for with the load.
struct ChannelProcessing {
    DailyWindow window;
    bool averagingOn = false;
    int32_t averagingPeriod = 0;  // seconds
};

// The graph window the channels go to.
class IFileSetTarget {
public:
    virtual ~IFileSetTarget() = default;
    virtual int XAxisMode() const = 0;
    // 0 when the series took a free slot (the window holds it from then on), 2 when none is free.
    virtual int InstallSeries(std::shared_ptr<CGraphSeries> series) = 0;
    virtual void ReprocessSeries(CGraphSeries& series, const ChannelProcessing& processing) = 0;
    // After channels were loaded: the axes of the active slot and the tables.
    virtual void OnChannelsLoaded() = 0;
};

struct FileSetRequest {
    std::string basePath;
    const uint8_t* mask = nullptr;  // 64 bytes or null
    bool watch = false;
    std::optional<ChannelProcessing> processing;
    bool readAnnotations = false;
};

// The configuration values a load reads: how series are built and titled, and where a file set
// finds its site (the location database and the time/value files).
struct FileSetSettings {
    SeriesSettings series;
    DatabaseSourceSettings locations;
    std::string locationDbName;  // empty: the default name
    LocationDefaults locationDefaults;
    TimeValueSettings timeValues;
};

// What a load asks of the window's surroundings: settings, words, prompts and units, the
// period of a long high-rate file, the wait message, the damaged files and the series combo.
class IFileSetShell {
public:
    virtual ~IFileSetShell() = default;

    virtual FileSetSettings SettingsForFileSets() const = 0;
    virtual const CWordTable& Words() const = 0;
    virtual IPrompts& Prompts() const = 0;
    // The document's unit table, null when it has none.
    virtual const CUnitTable* UnitTable() const = 0;
    // The period of a high-rate file too long to show whole: the first reading and the count
    // chosen among calendar periods (the dialog has no Cancel).
    virtual void ChooseHighRatePeriod(int32_t firstTime, int32_t intervalHundredths, int32_t readingCount,
                                      int32_t& firstReading, int32_t& chosenCount) = 0;
    // A message that stays on screen while one channel loads.
    virtual void ShowWaitMessage(const std::string& text) = 0;
    virtual void CloseWaitMessage() = 0;
    // The files a load left out or found damaged, told to the user in one message.
    virtual void TellDamagedFiles(CDamagedFiles& damaged) = 0;
    // The main frame's series combo filled again from the active view.
    virtual void RefreshSeriesCombo() = 0;
};

// Loads every present channel into the target; returns the number of channels loaded.
int LoadChannelFileSet(const FileSetRequest& request, IFileSetTarget& target, IFileSetShell& shell);
