// Loading a function data set of two sites over a year of one-minute data without a window
// (walk, member loads, joining, daily statistics), beside the site loader loading the same
// two members. Goal: the set takes at most 1.5 times the two member loads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "datastore/channels/LoggerFileSet.h"
#include "datastore/locations/FunctionNames.h"
#include "datastore/loading/SiteDataLoader.h"
#include "datastore/records/RecordFile.h"
#include "datastore/time/TimeStamp.h"
#include "shell/opening/DailyStatistics.h"
#include "shell/opening/FunctionSetLoader.h"
#include "support/TempDir.h"

namespace {

constexpr int32_t kMinute = 60;
constexpr int kSets = 4;
constexpr int64_t kYear = 525600;
constexpr int64_t kPerSet = kYear / kSets;
const int32_t kStart = DateToSeconds(25, 1, 1);
const char* const kSites[] = {"1001001", "1002001"};

FunctionMember SiteMember(const char* code)
{
    FunctionMember member;
    member.SetMemberKind(FunctionMember::kSiteChannel);
    member.SetCode(code);
    return member;
}

class TwoSitesOverAYear {
public:
    TwoSitesOverAYear()
    {
        for (const char* code : kSites) WriteSite(code);
        functionFolder = folder.path() + "/FUNCTION";
        std::filesystem::create_directories(functionFolder);
        std::vector<uint8_t> members;
        for (const char* code : kSites) {
            const FunctionMember member = SiteMember(code);
            members.insert(members.end(), member.data(), member.data() + FunctionMember::kSize);
        }
        CRecordFile().WritePieces(FunctionMemberListPath(functionFolder, "ZONE"), 2, members.data(),
                                  int(FunctionMember::kSize), 2, 0);
    }

    void WriteSite(const std::string& code)
    {
        const std::string site = folder.path() + "/R" + code.substr(0, 4) + "___/R" + code;
        std::filesystem::create_directories(site);
        for (int set = 0; set < kSets; ++set) {
            const std::string header = FormatLoggerFileName(site, LoggerFileName{'A', set + 1, 1, 1, 'H'});
            LoggerHeaderContent content;
            content.siteCode = code;
            CTimeStampConverter().FromSeconds(int32_t(kStart + set * kPerSet * kMinute), content.start);
            content.writtenAt = content.start;
            content.intervalSeconds = kMinute;
            content.readingCount = int32_t(kPerSet);
            SetChannelRecordDefaults(content.channel, 2);
            content.category.SetCode(1);
            WriteLoggerHeader(header, content);
            std::vector<int16_t> raw(static_cast<size_t>(kPerSet));
            for (int64_t i = 0; i < kPerSet; ++i) raw[size_t(i)] = int16_t(400 + (i * 7 + set) % 200);
            CRecordFile().WritePieces(WithLastLetter(header, 'D'), 4, raw.data(), 2, int(raw.size()), 0);
        }
    }

    TempDir folder;
    std::string functionFolder;
};

TwoSitesOverAYear& Files()
{
    static TwoSitesOverAYear files;
    return files;
}

PeriodChoice TheYear()
{
    PeriodChoice period;
    period.choice = 8;
    period.first = kStart;
    period.last = int32_t(kStart + kYear * kMinute);
    return period;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The two members as the site loader loads them, each into new arrays of its own as a
// series would take them over.
int64_t LoadMembers(CSiteDataLoader& loader, const std::string& dataFolder)
{
    int64_t loaded = 0;
    for (const char* code : kSites) {
        const FunctionMember key = SiteMember(code);
        int32_t first = 0, last = 0, interval = -1;
        UnitCategoryRecord category;
        if (loader.LoadPeriodData(first, last, key, interval, dataFolder, category, TheYear()) != 0) return 0;
        const int64_t n = (int64_t(last) - first) / interval + 1;
        std::vector<float> values(static_cast<size_t>(n), 0.0f);
        std::vector<uint16_t> status(static_cast<size_t>(n), 0);
        FlowFigureAccumulators accumulators;
        loaded += loader.BuildZoneSeries(n, values.data(), key, dataFolder, nullptr, first, last, interval, category,
                                         false, accumulators, nullptr, status.data());
        benchmark::DoNotOptimize(values.data());
    }
    return loaded;
}

// The "ratio" counter is the set's time over the two member loads', timed side by side.
void BM_LoadTwoSiteSet(benchmark::State& state)
{
    TwoSitesOverAYear& files = Files();
    CSiteDataLoader loader(kDataKindA);
    CFunctionSetLoader sets(loader, files.folder.path(), files.functionFolder);
    double setSeconds = 0, memberSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<FunctionMember> show(1);
        show[0].SetOperation(4);
        show[0].SetMemberKind(FunctionMember::kFunctionSet);
        show[0].SetCode("ZONE");
        show[0].SetShowSet(kShowPlain | kShowDailyMean | kShowDailyTotal);
        FunctionSetData data = sets.Load("ZONE", show, 0, TheYear(), false, nullptr);
        if (data.values.size() != size_t(kYear)) {
            state.SkipWithError("the set did not load the year");
            break;
        }
        DailyStatistics days = ComputeDailyStatistics(data.start, data.interval, data.values.data(),
                                                      int64_t(data.values.size()), show[0].ShowSet(), {});
        benchmark::DoNotOptimize(days.mean.data());
        const auto middle = std::chrono::steady_clock::now();
        if (LoadMembers(loader, files.folder.path()) != 2 * kYear)
            state.SkipWithError("the members did not load whole");
        const auto end = std::chrono::steady_clock::now();
        setSeconds += Seconds(middle - start);
        memberSeconds += Seconds(end - middle);
        state.SetIterationTime(Seconds(middle - start));
    }
    state.SetItemsProcessed(state.iterations() * 2 * kYear);
    state.counters["ratio"] = memberSeconds > 0 ? setSeconds / memberSeconds : 0;
}
BENCHMARK(BM_LoadTwoSiteSet)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
