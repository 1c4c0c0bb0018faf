// Loading a function data set of two sites over a year of one-minute data without a window
// (walk, member loads, joining, daily statistics), beside plain read() calls taking the member
// list and the members' files whole. Goal: the set takes at most 1.5 times the plain reads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "bench/PlainBaseline.h"
#include "datastore/channels/SampleArray.h"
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
// Each site's year is split over four logger file sets.
constexpr int64_t kYear = 525600;
// 131,400 minutes a set, exactly a quarter of the year.
constexpr int64_t kPerSet = kYear / kSets;
const int32_t kStart = DateToSeconds(25, 1, 1);
const char* const kSites[] = {"1001001", "1002001"};

// A member list entry naming a site channel by its code.
FunctionMember SiteMember(const char* code)
{
    FunctionMember member;
    member.SetMemberKind(FunctionMember::kSiteChannel);
    member.SetCode(code);
    return member;
}

class TwoSitesOverAYear {
public:
    // Writes both sites' files, then a member list named ZONE in the function folder holding the
    // two site members' records back to back.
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

    // For code 1001001 this gives <folder>/R1001___/R1001001, the parent folder taken from the
    // first four digits.
    std::string SiteFolder(const std::string& code) const
    {
        return folder.path() + "/R" + code.substr(0, 4) + "___/R" + code;
    }

    void WriteSite(const std::string& code)
    {
        const std::string site = SiteFolder(code);
        std::filesystem::create_directories(site);
        // Set s starts s × 131,400 minutes after kStart, so the four sets follow one another
        // across the year with no gap and no overlap.
        for (int set = 0; set < kSets; ++set) {
            const std::string header = FormatLoggerFileName(site, LoggerFileName{'A', set + 1, 1, 1, 'H'});
            LoggerHeaderContent content;
            content.siteCode = code;
            // Worked out in 64 bits because kPerSet is 64-bit; the largest offset, 3 × 131,400 ×
            // 60 = 23,652,000 s, fits the 32-bit result.
            CTimeStampConverter().FromSeconds(int32_t(kStart + set * kPerSet * kMinute), content.start);
            content.writtenAt = content.start;
            content.intervalSeconds = kMinute;
            content.readingCount = int32_t(kPerSet);
            SetChannelRecordDefaults(content.channel, 2);
            content.category.SetCode(1);
            WriteLoggerHeader(header, content);
            std::vector<int16_t> raw(static_cast<size_t>(kPerSet));
            // Raw counts run from 400 to 599, and the set number shifts the pattern so the sets
            // differ.
            for (int64_t i = 0; i < kPerSet; ++i) raw[size_t(i)] = int16_t(400 + (i * 7 + set) % 200);
            // The data file's name is the header's with its last letter made D, and it holds the
            // raw 16-bit counts.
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
    // The last second is 525,600 minutes after the start.
    period.last = int32_t(kStart + kYear * kMinute);
    return period;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The set's member list and every file of its members' site folders, as the plain reads
// take them.
std::vector<std::string> MemberFiles(const TwoSitesOverAYear& files)
{
    std::vector<std::string> paths{FunctionMemberListPath(files.functionFolder, "ZONE")};
    for (const char* code : kSites) {
        const std::string site = files.SiteFolder(code);
        std::vector<std::string> inSite;
        for (const auto& entry : std::filesystem::directory_iterator(site))
            if (entry.is_regular_file()) inSite.push_back(entry.path().string());
        std::sort(inSite.begin(), inSite.end());
        paths.insert(paths.end(), inSite.begin(), inSite.end());
    }
    return paths;
}

// The "ratio" counter is the set's time over the plain reads', timed side by side. With
// intoSeries the set's values also pass to the values array a series holds, as the frame
// hands them on.
void BM_LoadTwoSiteSet(benchmark::State& state)
{
    const bool intoSeries = state.range(0) != 0;
    TwoSitesOverAYear& files = Files();
    CSiteDataLoader loader(kDataKindA);
    CFunctionSetLoader sets(loader, files.folder.path(), files.functionFolder);
    // The paths and a buffer of the files' total size are made before the loop, so neither enters
    // the timed plain reads.
    const std::vector<std::string> paths = MemberFiles(files);
    std::vector<char> plain(size_t(bench::TotalFileBytes(paths)));
    double setSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<FunctionMember> show(1);
        show[0].SetOperation(4);
        show[0].SetMemberKind(FunctionMember::kFunctionSet);
        show[0].SetCode("ZONE");
        show[0].SetShowSet(kShowPlain | kShowDailyMean | kShowDailyTotal);
        FunctionSetData data = sets.Load("ZONE", show, 0, TheYear(), false, nullptr);
        // The joined set must give one value for each minute of the year, 525,600; break leaves
        // the loop at once after the skip.
        if (data.values.size() != size_t(kYear)) {
            state.SkipWithError("the set did not load the year");
            break;
        }
        // Daily statistics for the same show flags, part of the set's timed span.
        DailyStatistics days = ComputeDailyStatistics(data.start, data.interval, data.values.data(),
                                                      int64_t(data.values.size()), show[0].ShowSet(), {});
        benchmark::DoNotOptimize(days.mean.data());
        SampleArray series;
        // Without intoSeries the values stay in data and series remains empty.
        if (intoSeries) series = std::move(data.values);
        benchmark::DoNotOptimize(series.data());
        const auto middle = std::chrono::steady_clock::now();
        // Every file must read whole: the count read must match the buffer sized to their total.
        if (bench::PlainReadFiles(paths, plain.data()) != int64_t(plain.size()))
            state.SkipWithError("the members' files did not read whole");
        const auto end = std::chrono::steady_clock::now();
        setSeconds += Seconds(middle - start);
        plainSeconds += Seconds(end - middle);
        state.SetIterationTime(Seconds(middle - start));
    }
    // Two sites, each with a year of one-minute samples.
    state.SetItemsProcessed(state.iterations() * 2 * kYear);
    state.counters["ratio"] = plainSeconds > 0 ? setSeconds / plainSeconds : 0;
}
// Run once without and once with the hand-off into a series.
BENCHMARK(BM_LoadTwoSiteSet)->ArgName("intoSeries")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
