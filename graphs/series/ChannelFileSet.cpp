/*
 * Finds the channel header files of one logger file set, reads each channel's header and site,
 * loads its data file into a new series and hands that series to the graph window.
 * LoadChannelFileSet drives the work, taking channels in number order from 1 to 64. The helpers
 * above it build paths, parse names and map load results to words. One location record buffer is
 * shared by all channels, so a run of channels of one site reads the database once. Damaged files
 * found along the way are gathered and told in one message at the end.
 */
#include "graphs/series/ChannelFileSet.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/channels/ChannelFiles.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/channels/TimeValueFile.h"
#include "datastore/loading/ChannelFileDiagnosis.h"
#include "datastore/locations/LocationDb.h"
#include "datastore/records/FileUtil.h"
#include "datastore/records/WatchedFileList.h"
#include "datastore/services/DamagedFiles.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/Prompts.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesTitles.h"

namespace {

// The most characters of the header's comment kept as the series text.
constexpr size_t kHeaderTextLength = 40;
constexpr size_t kTimeValueKeyOffset = 63;

// Equal only when both codes have the same length and match letter for letter ignoring case, so
// "ab12" and "AB12" name one site.
bool SameCode(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// The part after the last '/', or the whole path when it has none.
std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int HeaderChannelNumber(const std::string& fileName)
{
    // For "SITE.07H" (8 characters) the characters at 5 and 6 are '0' and '7', giving channel 7.
    const size_t n = fileName.size();
    if (n < 3) return 0;
    const unsigned char tens = static_cast<unsigned char>(fileName[n - 3]);
    const unsigned char units = static_cast<unsigned char>(fileName[n - 2]);
    if (!std::isdigit(tens) || !std::isdigit(units)) return 0;
    return (tens - '0') * 10 + (units - '0');
}

ChannelPresence FindPresentChannels(const std::string& basePath, const uint8_t* mask)
{
    ChannelPresence present{};
    CNamedFileFind finder;
    // With no header file at all, no channel is present.
    if (!finder.FindFile(basePath + ".??H")) return present;
    do {
        const int n = HeaderChannelNumber(finder.GetFoundName());
        // Two digits give 0 to 99; 0 and anything above 64 are skipped, and a mask byte of zero
        // drops its channel.
        if (n >= 1 && n <= kFileSetChannels && (!mask || mask[n - 1] != 0)) present[size_t(n - 1)] = true;
    } while (finder.FindNextFile());
    finder.Close();
    return present;
}

std::string ChannelFilePath(const std::string& basePath, int channel, char letter)
{
    char suffix[8];
    // "%02d" pads, so channel 7 with 'D' gives "<base>.07D"; the buffer holds those five
    // characters and the terminator for any channel up to 99.
    std::snprintf(suffix, sizeof suffix, ".%02d%c", channel, letter);
    return basePath + suffix;
}

ChannelHeaderInfo ReadChannelHeaderInfo(const std::string& headerPath, int siteCodeWidth1, int siteCodeWidth2)
{
    LoggerHeader header;
    ReadLoggerHeader(headerPath, header);
    // The second read starts from a fresh header so nothing from the first read is left in it.
    if (!header.siteCode) {
        header = LoggerHeader();
        ReadLoggerHeader(headerPath, header);
    }
    ChannelHeaderInfo info;
    info.siteCode = header.siteCode ? *header.siteCode : std::string("???????");
    if (header.comment) info.text = header.comment->substr(0, kHeaderTextLength);
    // Absent fields fall back to 0, and highRate follows only whether the interval was present,
    // not its value.
    info.readingCount = header.readingCount.value_or(0);
    info.highRate = header.highRateInterval.has_value();
    info.highRateInterval = header.highRateInterval.value_or(0);
    // Without a B/0 record the start stays 0; the converter is built from the two site code
    // widths.
    if (header.startB0) {
        const CTimeStampConverter converter{int16_t(siteCodeWidth1), int16_t(siteCodeWidth2)};
        info.startSeconds = converter.ToSeconds(*header.startB0);
    }
    return info;
}

std::string FileIdentity(const std::string& basePath)
{
    const std::string name = FileNameOf(basePath);
    // A 12-character name gives the five characters at index 4 to 8; a name under 8 characters
    // gives an empty identity.
    if (name.size() < 8) return {};
    return name.substr(name.size() - 8, 5);
}

void ApplyLocationToSeries(CGraphSeries& series, const LocationRecord& site, int channel)
{
    // Scaling is taken from every site; the lines only when the site applies limits and the
    // channel is 1 to kChannels.
    series.Scaling().TakeFromLocation(site);
    if (!site.LimitsApply() || channel < 1 || channel > LocationRecord::kChannels) return;
    // Limit values are f32 fields 4 bytes apart and their switches single bytes, so channel 3 (i =
    // 2) reads kUpperLimits + 8 and kUpperLimitOn + 2; each line's text is left empty.
    const size_t i = size_t(channel - 1);
    series.SetLimitLine(SeriesValues::upperLine, site.F32(LocationRecord::kUpperLimits + 4 * i),
                        site.U8(LocationRecord::kUpperLimitOn + i) != 0, "");
    series.SetLimitLine(SeriesValues::lowerLine, site.F32(LocationRecord::kLowerLimits + 4 * i),
                        site.U8(LocationRecord::kLowerLimitOn + i) != 0, "");
}

std::string LocationChannelName(const LocationRecord& site, int channel)
{
    // Channels are counted from 1 here, while the record's texts are counted from 0.
    if (channel < 1 || channel > LocationRecord::kChannels) return {};
    return site.ChannelText(channel - 1);
}

int LoadResultWord(int result)
{
    // Only the two loaded results give 0; any result not named here gets the last word.
    switch (result) {
    case loadedTimeSeries:
    case loadedHighRate: return 0;
    case loadNotHighRate: return 1186;
    case loadNotOrdinary: return 1187;
    default: return 1188;
    }
}

namespace {

// The location record of the site code in the buffer, read when the buffer holds another
// site. True when the buffer holds the site.
bool LookUpSite(const CLocationDb* db, const std::string& siteCode, LocationRecord& buffer)
{
    // The buffer acts as a one-record cache, so a code matching it needs no read.
    if (SameCode(siteCode, buffer.SiteCode())) return true;
    LocationRecord record{};
    // A failed read leaves the buffer holding the earlier site, so the second comparison fails and
    // the caller uses the unknown-site name.
    if (db && db->ReadLocationRecord(siteCode, record) == 0) buffer = record;
    return SameCode(siteCode, buffer.SiteCode());
}

void AttachTimeValuePoints(CGraphSeries& series, const TimeValueSettings& settings, const std::string& siteCode,
                           const LocationRecord& site, int channel)
{
    if (channel < 1 || channel > LocationRecord::kChannels) return;
    char key[11];
    // The 11 key bytes start kTimeValueKeyOffset into the channel's key entry and are passed as
    // they stand.
    std::memcpy(key, site.KeyEntryBytes(channel - 1) + kTimeValueKeyOffset, sizeof key);
    std::string path;
    const std::vector<TimeValuePoint> points = ReadTimeValueSeries(settings, siteCode, key, path, false, nullptr);
    std::vector<MeterReading>& readings = series.MeterReadings();
    // The meter readings are replaced, not added to; an empty result leaves them empty.
    readings.clear();
    for (const TimeValuePoint& p : points) readings.push_back({p.time, p.value});
}

// The readings a load of the window should give by the header's count; 0 when it counts none.
int64_t ReadingsExpected(const ChannelHeaderInfo& header, const ReadingWindow& window)
{
    // With 1000 readings, first 200 and count 500, 800 follow and 500 is returned; with count -1,
    // 800. A negative first counts as 0, and a first past the end gives 0.
    const int64_t after = std::max<int64_t>(int64_t(header.readingCount) - std::max(window.first, 0), 0);
    return window.count > 0 ? std::min<int64_t>(after, window.count) : after;
}

void ShowWord(IFileSetShell& shell, int word)
{
    // The word goes in as the argument of "%s", not as the format, so a '%' in it is shown as it
    // is.
    ShowErrorMessage(shell.Prompts(), "%s", {shell.Words().GetText(word)});
}

}  // namespace

int LoadChannelFileSet(const FileSetRequest& request, IFileSetTarget& target, IFileSetShell& shell)
{
    // Settings and the location database are fetched once for the whole file set.
    const FileSetSettings settings = shell.SettingsForFileSets();
    const SiteCodeWidths& widths = settings.timeValues.widths;
    const std::unique_ptr<CLocationDb> db = CLocationDb::OpenLocations(
        settings.locations.dataFolder, false, settings.locationDbName.empty() ? nullptr : settings.locationDbName.c_str(),
        false, settings.locations, settings.locationDefaults);
    LocationRecord site{};
    const ChannelPresence present = FindPresentChannels(request.basePath, request.mask);
    const std::string identity = FileIdentity(request.basePath);

    CDamagedFiles damaged;
    int loaded = 0;
    // lastInstall and lastResult keep only the last channel's outcome, which the closing message
    // depends on.
    int lastInstall = 0;
    int lastResult = 0;
    bool anyDataFile = false;
    for (int n = 1; n <= kFileSetChannels; ++n) {
        if (!present[size_t(n - 1)]) continue;
        const std::string headerPath = ChannelFilePath(request.basePath, n, 'H');
        const ChannelHeaderInfo header = ReadChannelHeaderInfo(headerPath, widths.width1, widths.width2);
        const std::string dataPath = ChannelFilePath(request.basePath, n, 'D');
        // A header without its data file is skipped with no message.
        if (!FileExists(dataPath)) continue;
        anyDataFile = true;

        const bool found = LookUpSite(db.get(), header.siteCode, site);
        // An unknown site takes the text of word 1027 as its name and an empty channel name.
        const std::string siteName = found ? site.Name() : std::string(shell.Words().GetText(1027));
        const std::string channelName = found ? LocationChannelName(site, n) : std::string();

        auto series = std::make_unique<CGraphSeries>(seriesTime, settings.series);
        series->Values().name = ComposeSeriesTitle(shell.Words(), settings.series.siteTitleParts, header.siteCode,
                                                   nullptr, siteName.c_str(), identity.c_str(), n - 1,
                                                   channelName.c_str(), header.text.c_str(), nullptr, widths.width1);

        // Only a high-rate file with more than kMaxWholeReadings readings asks the shell for a
        // period; any other file loads whole.
        const ReadingWindow window = ChooseReadingWindow(
            header, [&shell](int32_t start, int32_t interval, int32_t count, int32_t& first, int32_t& chosen) {
                shell.ChooseHighRatePeriod(start, interval, count, first, chosen);
            });
        // A period starting past the last reading or holding no readings loads nothing and tells
        // nothing.
        if (window.empty) continue;

        shell.ShowWaitMessage(shell.Words().GetText(1450));
        series->Channel().dataPath = dataPath;
        const int result = series->LoadFromFiles(settings.series, request.readAnnotations, shell.UnitTable(),
                                                 target.XAxisMode(), window.first, window.count);
        // This runs before the result is checked, so it also touches a series that is about to be
        // dropped.
        if (found) ApplyLocationToSeries(*series, site, n);
        lastResult = result;
        // Only the two unusable results are diagnosed; any other result, or a diagnosis that finds
        // nothing, shows the result's word instead.
        if (!LoadResultKeepsSeries(result)) {
            shell.CloseWaitMessage();
            // A file of the other kind is no damage; an unusable one is told with what is wrong.
            const bool unusable = result == loadHeaderUnusable || result == loadNoSamples;
            const std::vector<DamagedFile> found =
                unusable ? DiagnoseChannelFiles(headerPath, kSeriesLoaderTiming) : std::vector<DamagedFile>();
            if (found.empty()) ShowWord(shell, LoadResultWord(result));
            for (const DamagedFile& file : found) damaged.Add(file);
            continue;
        }

        // A data file cut short loads what verifies; what is wrong with it is told all the same,
        // and so is a status or annotation file whose flags or texts were left out.
        if (series->Values().count < ReadingsExpected(header, window))
            for (const DamagedFile& file : DiagnoseChannelFiles(headerPath, kSeriesLoaderTiming)) damaged.Add(file);
        // Status and annotation files are checked for every kept series, whether or not the data
        // file was short.
        for (const DamagedFile& file : DiagnoseCompanionFiles(ChannelFiles::Resolve(headerPath), request.readAnnotations))
            damaged.Add(file);

        // Counted before the install, so a series refused for want of a free slot still counts in
        // the returned number.
        ++loaded;
        auto watched = std::make_unique<CWatchedFileList>();
        // Only the header file is watched, and watching is switched on as request.watch asks.
        watched->AddFile(headerPath.c_str(), false);
        watched->SetActive(request.watch);
        series->SetWatchedFiles(std::move(watched));
        if (found) {
            series->Titles().parts[3] = GetChannelRecordText(series->Channel().config);
            AttachTimeValuePoints(*series, settings.timeValues, header.siteCode, site, n);
        }
        // The loaded interval is kept as the raw interval before Prepare runs.
        series->Channel().rawInterval = series->Values().interval;
        series->Prepare(settings.series);
        // The raw pointer is taken before the move; it is used only when the install succeeded and
        // the window holds the series.
        CGraphSeries* installed = series.get();
        lastInstall = target.InstallSeries(std::move(series));
        // With no free slot the series is not reprocessed.
        if (lastInstall == 2) {
            shell.CloseWaitMessage();
            continue;
        }
        if (request.processing && (request.processing->averagingOn || request.processing->window.on))
            target.ReprocessSeries(*installed, *request.processing);
        shell.CloseWaitMessage();
    }

    shell.TellDamagedFiles(damaged);
    // The closing word is shown only when the last channel loaded but found no free slot.
    if (lastInstall == 2 && LoadResultKeepsSeries(lastResult) && anyDataFile) ShowWord(shell, 1234);
    // The window is told only when at least one channel counted, while the combo is refreshed
    // every time.
    if (loaded > 0) target.OnChannelsLoaded();
    shell.RefreshSeriesCombo();
    return loaded;
}
