/*
 * Lays out the profile record in a zero-filled byte array and hands its bytes to
 * ReplaceFileContent as one replacement of profile.exp.
 */
#include "analysis/export/ProfileExport.h"

#include <algorithm>

#include "datastore/services/ReplacingFile.h"
#include "graphs/series/GraphSeries.h"

namespace {

// Byte offsets in the record; the bytes between fields are never written, so they stay zero.
constexpr size_t kLoggerCode = 0;
constexpr size_t kLoggerCodeWidth = 7;
constexpr size_t kFileName = 8;
constexpr size_t kFileNameWidth = 12;
constexpr size_t kVisibleStart = 28;
constexpr size_t kInterval = 32;
constexpr size_t kSeriesStart = 36;

void PutText(ProfileExportRecord& record, size_t at, size_t width, const std::string& text)
{
    // Copies at most width characters and writes no terminator, so a nine-character code keeps
    // only its first seven.
    std::copy_n(text.begin(), std::min(width, text.size()), record.begin() + at);
}

void PutI32(ProfileExportRecord& record, size_t at, int32_t value)
{
    // Little-endian through the unsigned cast: 0x01020304 puts 04 03 02 01 at at..at+3, and -1
    // gives four FF bytes.
    for (int i = 0; i < 4; ++i) record[at + size_t(i)] = uint8_t(uint32_t(value) >> (8 * i));
}

}  // namespace

ProfileExportRecord BuildProfileExport(const std::string& loggerCode, const std::string& fileName,
                                       int32_t visibleStart, int32_t interval, int32_t seriesStart)
{
    ProfileExportRecord record{};
    PutText(record, kLoggerCode, kLoggerCodeWidth, loggerCode);
    PutText(record, kFileName, kFileNameWidth, fileName);
    PutI32(record, kVisibleStart, visibleStart);
    PutI32(record, kInterval, interval);
    PutI32(record, kSeriesStart, seriesStart);
    return record;
}

bool WriteProfileExport(const std::string& dataFolder, const char* loggerCode, const char* fileName,
                        int32_t visibleStart, int32_t interval, int32_t seriesStart)
{
    // Null texts fail before any file is touched.
    if (!loggerCode || !fileName) return false;
    const ProfileExportRecord record = BuildProfileExport(loggerCode, fileName, visibleStart, interval, seriesStart);
    ReplacingFileOptions options;
    options.sync = false;
    return ReplaceFileContent(dataFolder + "/profile.exp",
                              std::string_view(reinterpret_cast<const char*>(record.data()), record.size()), options);
}

bool WriteProfileExportForSeries(const std::string& dataFolder, const CGraphSeries& series, int32_t visibleStart)
{
    const std::string& path = series.Channel().dataPath;
    if (path.size() <= kFileNameWidth) return false;
    // A 20-character path gives substr(8), its last 12 characters.
    const std::string name = path.substr(path.size() - kFileNameWidth);
    const SeriesValues& v = series.Values();
    // Interval and start come from the series values, not from the visible range passed in.
    return WriteProfileExport(dataFolder, series.Channel().siteCode.c_str(), name.c_str(), visibleStart, v.interval,
                              v.start);
}
