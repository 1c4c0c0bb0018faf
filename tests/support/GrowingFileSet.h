#pragma once
// A logger file set that a test grows while graph windows watch it: header and data of
// channel 3 in a site folder, 16-bit samples every 15 minutes (or every second at high rate)
// from 2025-03-01, written with the record-file writer and loaded as the file-set loader
// loads a channel, watching its header.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datastore/records/RecordFile.h"
#include "datastore/records/WatchedFileList.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

// 2025-03-01 00:00 in the B/0 stamp: seconds, minutes, hours, day, month, year.
inline const std::vector<uint8_t> kGrowingSetStart = {0, 0, 0, 1, 3, 25};

class GrowingFileSet {
public:
    static constexpr int32_t kMarch1 = 1740787200;

    explicit GrowingFileSet(bool highRate = false) : highRate_(highRate), folder_(dir_ / "R1234567")
    {
        std::filesystem::create_directories(folder_);
        WriteHeader();
        Append(96);
    }

    std::string DataPath() const { return folder_ + "/M0001001.03D"; }
    std::string HeaderPath() const { return folder_ + "/M0001001.03H"; }

    void WriteHeader() const
    {
        RecordBytes h;
        if (highRate_)
            h.Record('A', 32, {0xE8, 0x03});  // 1,000 tenths of a hundredth: one second
        else
            h.Record('A', 31, {0, 15, 0});
        h.Record('B', 0, kGrowingSetStart).Record('A', 64, {4}).Record('A', 199, {1});
        dir_.WriteBytes("R1234567/M0001001.03H", h.Bytes());
    }

    void Append(int count)
    {
        std::vector<int16_t> samples(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) samples[size_t(i)] = int16_t(50 + (written_ + i) % 40);
        CRecordFile records;
        ASSERT_EQ(records.AppendChannel(folder_, 'M', 'D', 3, 1, 4, samples.data(), 2, count), count);
        written_ += count;
    }

    // Appends, rewrites the header and moves both last-write times 2 s on.
    void Grow(int count)
    {
        Append(count);
        WriteHeader();
        // Each growth lies 2 s after the last one, however quickly the test grows the set.
        for (const std::string& path : {DataPath(), HeaderPath()})
            stamp_ = std::max(stamp_, std::filesystem::last_write_time(path));
        stamp_ += std::chrono::seconds(2);
        for (const std::string& path : {DataPath(), HeaderPath()}) std::filesystem::last_write_time(path, stamp_);
    }

    void BreakHeader() const
    {
        dir_.WriteBytes("R1234567/M0001001.03H", {1, 2, 3});
        std::filesystem::last_write_time(HeaderPath(), std::filesystem::last_write_time(HeaderPath()) + std::chrono::seconds(2));
    }

    // Loaded as the file-set loader does, watching the header.
    std::unique_ptr<CGraphSeries> Load() const
    {
        const SeriesSettings settings;
        auto series = std::make_unique<CGraphSeries>(highRate_ ? seriesHighRate : seriesTime, settings);
        series->Channel().dataPath = DataPath();
        EXPECT_EQ(series->LoadFromFiles(settings, true, nullptr, highRate_ ? 1 : 0, 0, -1),
                  highRate_ ? loadedHighRate : loadedTimeSeries);
        series->Prepare(settings);
        auto files = std::make_unique<CWatchedFileList>();
        files->AddFile(HeaderPath().c_str(), false);
        files->SetActive(true);
        series->SetWatchedFiles(std::move(files));
        return series;
    }

private:
    TempDir dir_;
    bool highRate_;
    std::string folder_;
    int written_ = 0;
    std::filesystem::file_time_type stamp_{};
};
