// Loading a year of one-minute data of one channel for a period, beside plain read() calls
// taking the same files whole. Goal: the load takes at most 1.5 times the plain reads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "bench/PlainBaseline.h"
#include "datastore/channels/SampleArray.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/records/RecordFile.h"
#include "datastore/loading/SiteDataLoader.h"
#include "datastore/time/TimeStamp.h"
#include "support/TempDir.h"

namespace {

constexpr int32_t kMinute = 60;
constexpr int kSets = 4;
// 365 days × 1,440 minutes = 525,600 one-minute readings.
constexpr int64_t kYear = 525600;
// Four sets of 131,400 readings each.
constexpr int64_t kPerSet = kYear / kSets;
const int32_t kStart = DateToSeconds(25, 1, 1);

// Writes four consecutive logger sets, each a header plus its data pieces, that together cover
// kYear readings at one-minute intervals.
class YearOfMinutes {
public:
    YearOfMinutes()
    {
        std::filesystem::create_directories(SiteFolder());
        for (int set = 0; set < kSets; ++set) {
            const std::string header = FormatLoggerFileName(SiteFolder(), LoggerFileName{'A', set + 1, 1, 1, 'H'});
            LoggerHeaderContent content;
            content.siteCode = "1001001";
            // Each set starts kPerSet minutes after the previous one. Set 1 starts 131,400 × 60 =
            // 7,884,000 s after kStart, exactly where set 0 ends. The product is taken in int64
            // before narrowing.
            CTimeStampConverter().FromSeconds(int32_t(kStart + set * kPerSet * kMinute), content.start);
            content.writtenAt = content.start;
            content.intervalSeconds = kMinute;
            content.readingCount = int32_t(kPerSet);
            // The header's readingCount equals the number of samples written below, so the loader
            // sees consistent sets.
            SetChannelRecordDefaults(content.channel, 2);
            content.category.SetCode(1);
            WriteLoggerHeader(header, content);
            std::vector<int16_t> raw(static_cast<size_t>(kPerSet));
            // Values cycle through 400..599, offset by the set number. For example, set 2 at i =
            // 100 gives 400 + 702 % 200 = 502.
            for (int64_t i = 0; i < kPerSet; ++i) raw[size_t(i)] = int16_t(400 + (i * 7 + set) % 200);
            // The pieces take the header's name with its last letter replaced by 'D', holding
            // 2-byte samples under code 4.
            CRecordFile().WritePieces(WithLastLetter(header, 'D'), 4, raw.data(), 2, int(raw.size()), 0);
            headers.push_back(header);
        }
    }
    // The loader is given the temporary root, while the files sit two folders below it.
    std::string SiteFolder() const { return folder.path() + "/R1001___/R1001001"; }

    TempDir folder;
    std::vector<std::string> headers;
};

// Built on the first call, so writing the year of files is never timed.
YearOfMinutes& Files()
{
    static YearOfMinutes files;
    return files;
}

// Every file of the site folder, as the plain read takes them.
std::vector<std::string> SiteFiles(const YearOfMinutes& files)
{
    std::vector<std::string> paths;
    // Only regular files are kept, so any subfolder is excluded from the plain read and its byte
    // total.
    for (const auto& entry : std::filesystem::directory_iterator(files.SiteFolder()))
        if (entry.is_regular_file()) paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_PlainRead(benchmark::State& state)
{
    const std::vector<std::string> paths = SiteFiles(Files());
    // The buffer is exactly the files' total size, so a complete read returns exactly
    // buffer.size(). A file that changes size between the two calls fails the check.
    std::vector<char> buffer(size_t(bench::TotalFileBytes(paths)));
    for (auto _ : state) {
        if (bench::PlainReadFiles(paths, buffer.data()) != int64_t(buffer.size()))
            state.SkipWithError("the files did not read whole");
        benchmark::DoNotOptimize(buffer.data());
    }
    // Items are readings, so throughput compares directly with the loading benchmark.
    state.SetItemsProcessed(state.iterations() * kYear);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// The "ratio" counter is the load's time over the plain read's, timed side by side.
void BM_LoadYearForPeriod(benchmark::State& state)
{
    YearOfMinutes& files = Files();
    FunctionMember key;
    // The code matches the siteCode written into every header, so the loader finds all four sets.
    key.SetCode("1001001");
    key.SetChannel(0);
    PeriodChoice period;
    period.choice = 8;
    period.first = kStart;
    period.last = int32_t(kStart + kYear * kMinute);
    // One loader serves the loads of a request; each load writes the caller's arrays throughout,
    // as a channel's load into new arrays does.
    CSiteDataLoader loader(kDataKindA);
    SampleArray values(static_cast<size_t>(kYear));
    std::vector<uint16_t> status(static_cast<size_t>(kYear));
    const std::vector<std::string> paths = SiteFiles(files);
    std::vector<char> plain(size_t(bench::TotalFileBytes(paths)));
    double loadSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // These are reset each iteration because LoadPeriodData fills them in.
        int32_t first = 0, last = 0, interval = -1;
        UnitCategoryRecord category;
        loader.LoadPeriodData(first, last, key, interval, files.folder.path(), category, period);
        // For a whole year at 60 s, last - first = 525,599 × 60 = 31,535,940, so n = 525,599 + 1 =
        // 525,600. The sum is taken in int64.
        const int64_t n = (int64_t(last) - first) / interval + 1;
        if (n != kYear) {
            state.SkipWithError("the period is not the year");
            // The loop stops here because BuildZoneSeries writes n entries into arrays sized for
            // kYear, so it must not run with any other count.
            break;
        }
        FlowFigureAccumulators accumulators;
        const int64_t loaded = loader.BuildZoneSeries(n, values.data(), key, files.folder.path(), nullptr, first, last,
                                                      interval, category, false, accumulators, nullptr, status.data(),
                                                      LoadOutput::fresh);
        if (loaded != kYear) state.SkipWithError("the year did not load whole");
        benchmark::DoNotOptimize(values.data());
        const auto middle = std::chrono::steady_clock::now();
        // The plain read of the same files runs in the same iteration, so it is timed alongside
        // the load.
        benchmark::DoNotOptimize(bench::PlainReadFiles(paths, plain.data()));
        const auto end = std::chrono::steady_clock::now();
        loadSeconds += Seconds(middle - start);
        plainSeconds += Seconds(end - middle);
        // Only the load's time is reported. The plain read feeds only the ratio.
        state.SetIterationTime(Seconds(middle - start));
    }
    state.SetItemsProcessed(state.iterations() * kYear);
    // The guard avoids dividing by zero when no plain-read time accumulated.
    state.counters["ratio"] = plainSeconds > 0 ? loadSeconds / plainSeconds : 0;
}
BENCHMARK(BM_LoadYearForPeriod)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
