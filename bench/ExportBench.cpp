// Exporting a year of one-minute data as CSV, beside one plain write of the same bytes to a
// file (both reach the disk before they end). Goal: the export takes at most three times the
// plain write.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

#include "analysis/export/ExportSeries.h"
#include "datastore/time/TimeStamp.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/TempDir.h"

namespace {

// 365 days of 1,440 minutes.
constexpr int32_t kYear = 525600;

struct YearOfMinutes {
    YearOfMinutes() : series(seriesTime, SeriesSettings{})
    {
        SeriesValues& v = series.Values();
        v.values.resize(kYear);
        // Since 7 and 200 share no factor, every 200 samples run through all values from 40 to
        // 64.875 in eighths.
        for (int32_t i = 0; i < kYear; ++i) v.values[size_t(i)] = 40.0f + float((i * 7) % 200) / 8.0f;
        v.status.assign(kYear, 0);
        v.count = kYear;
        v.interval = 60;
        v.start = DateToSeconds(25, 1, 1);
        v.valueFormat = "%.2f";
        window.graphSlots.push_back({&series, false});
        window.activeSlot = 0;
        window.hideFlagged = true;
    }
    CGraphSeries series;
    CExportWindowValues window;
    TempDir folder;
};

// Built on the first call and shared by every run, so the data and the folder are made outside the
// timed loop.
YearOfMinutes& Year()
{
    static YearOfMinutes year;
    return year;
}

bool PlainWrite(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A single write of the whole buffer, then fsync so the bytes reach the disk; ok needs both,
    // and the descriptor is closed either way.
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The "ratio" counter is the export's time over the plain write's, timed side by side.
void BM_ExportCsvYear(benchmark::State& state)
{
    YearOfMinutes& year = Year();
    const std::string exportPath = year.folder / "year.csv";
    const std::string plainPath = year.folder / "plain.csv";
    const ExportSettings settings;
    double exportSeconds = 0, plainSeconds = 0;
    std::string bytes;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!ExportSeries(exportCsv, exportPath, year.window, year.series, year.series.Values().start, 0, kYear,
                          settings))
            state.SkipWithError("the export failed");
        const auto middle = std::chrono::steady_clock::now();
        // The export's bytes are read back once, on the first round, outside both measured spans,
        // so the plain write copies exactly what the export produced.
        state.PauseTiming();
        if (bytes.empty()) {
            const std::vector<uint8_t> written = year.folder.ReadBytes("year.csv");
            bytes.assign(written.begin(), written.end());
        }
        state.ResumeTiming();
        const auto plainStart = std::chrono::steady_clock::now();
        if (!PlainWrite(plainPath, bytes)) state.SkipWithError("the plain write failed");
        const auto end = std::chrono::steady_clock::now();
        exportSeconds += Seconds(middle - start);
        plainSeconds += Seconds(end - plainStart);
        // With UseManualTime the reported time is this span alone; the plain write enters only the
        // ratio.
        state.SetIterationTime(Seconds(middle - start));
    }
    state.SetItemsProcessed(state.iterations() * kYear);
    // The byte count is the exported file's size, read on the first round.
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
    // Zero when no plain time was measured, rather than dividing by it.
    state.counters["ratio"] = plainSeconds > 0 ? exportSeconds / plainSeconds : 0;
}
BENCHMARK(BM_ExportCsvYear)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
