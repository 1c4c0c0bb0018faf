// Opening a logger file set of 10,000,000 float samples (written here) and showing it in a
// graph window to its first complete frame, beside a plain read() of the same files and one
// vectorised pass for the minimum and maximum of what was read. Goal: the open takes at most
// twice the plain read and pass, and holds at most 5 resident bytes a sample.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <immintrin.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>

#include "datastore/records/PieceNames.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "support/TempDir.h"
#include "tests/support/QtApp.h"
#include "tools/fileset/FloatFileSet.h"

namespace {

constexpr int64_t kSamples = 10000000;

struct WrittenSet {
    WrittenSet()
    {
        fileset::FloatSetPlan plan;
        plan.samples = kSamples;
        std::string error;
        written = fileset::WriteFloatFileSet(folder.path(), plan, dataPath, error);
        pieces = records::ExistingPieces(dataPath);
        for (const std::string& piece : pieces) bytes += int64_t(std::filesystem::file_size(piece));
    }
    TempDir folder;
    std::string dataPath;
    std::vector<std::string> pieces;
    int64_t bytes = 0;
    bool written = false;
};

// Written once per run of the benchmark program: writing 10 million samples takes longer than one open.
WrittenSet& Set()
{
    static WrittenSet set;
    return set;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

int64_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The pieces read whole with read() into one buffer, then their bytes scanned as floats for
// the least and greatest.
float PlainReadAndScan(const WrittenSet& set, std::vector<float>& buffer)
{
    char* at = reinterpret_cast<char*>(buffer.data());
    for (const std::string& piece : set.pieces) {
        const int fd = ::open(piece.c_str(), O_RDONLY);
        if (fd < 0) return 0;
        ssize_t n;
        while ((n = ::read(fd, at, 1 << 20)) > 0) at += n;
        ::close(fd);
    }
    const float* v = buffer.data();
    const int64_t count = (at - reinterpret_cast<char*>(buffer.data())) / 4;
    __m128 lo0 = _mm_set1_ps(v[0]), lo1 = lo0, hi0 = lo0, hi1 = lo0;
    int64_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128 a = _mm_loadu_ps(v + i), b = _mm_loadu_ps(v + i + 4);
        lo0 = _mm_min_ps(lo0, a);
        lo1 = _mm_min_ps(lo1, b);
        hi0 = _mm_max_ps(hi0, a);
        hi1 = _mm_max_ps(hi1, b);
    }
    float lo[4], hi[4];
    _mm_storeu_ps(lo, _mm_min_ps(lo0, lo1));
    _mm_storeu_ps(hi, _mm_max_ps(hi0, hi1));
    float least = std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3]));
    float greatest = std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]));
    for (; i < count; ++i) {
        least = std::min(least, v[i]);
        greatest = std::max(greatest, v[i]);
    }
    return greatest - least;
}

void BM_PlainReadAndMinMax(benchmark::State& state)
{
    WrittenSet& set = Set();
    if (!set.written) state.SkipWithError("the file set could not be written");
    std::vector<float> buffer(size_t(set.bytes / 4 + 1));
    for (auto _ : state) benchmark::DoNotOptimize(PlainReadAndScan(set, buffer));
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlainReadAndMinMax)->Unit(benchmark::kMillisecond);

// Loads the channel and shows a new window with it until its first frame is drawn.
bool OpenAndShow(const WrittenSet& set, int64_t& residentAfter)
{
    auto* series = new CGraphSeries(seriesTime, SeriesSettings{});
    series->Channel().dataPath = set.dataPath;
    if (series->LoadFromFiles(SeriesSettings{}, false, nullptr, 0, 0, -1) != loadedTimeSeries) {
        delete series;
        return false;
    }
    auto wnd = std::make_unique<CGraphWnd>();
    int slot = -1;
    wnd->AddSeries(series, slot);
    wnd->RescaleAxes();
    wnd->resize(1920, 1000);
    wnd->show();
    while (wnd->BackingDrawCount() == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    residentAfter = ResidentBytes();
    return series->Values().count == kSamples;
}

// The "ratio" counter is the open's time over the plain read and pass, timed side by side;
// "bytesPerSample" is the growth of the resident set from before the open to the first frame.
void BM_OpenAndDraw(benchmark::State& state)
{
    TestApp();
    WrittenSet& set = Set();
    if (!set.written) state.SkipWithError("the file set could not be written");
    std::vector<float> buffer(size_t(set.bytes / 4 + 1));
    double openSeconds = 0, plainSeconds = 0;
    int64_t growth = 0;
    for (auto _ : state) {
        const int64_t before = ResidentBytes();
        int64_t after = 0;
        const auto start = std::chrono::steady_clock::now();
        if (!OpenAndShow(set, after)) {
            state.SkipWithError("the set did not open whole");
            break;
        }
        const auto middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainReadAndScan(set, buffer));
        const auto end = std::chrono::steady_clock::now();
        growth = std::max(growth, after - before);
        openSeconds += Seconds(middle - start);
        plainSeconds += Seconds(end - middle);
        state.SetIterationTime(Seconds(middle - start));
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
    state.counters["ratio"] = plainSeconds > 0 ? openSeconds / plainSeconds : 0;
    state.counters["bytesPerSample"] = double(growth) / double(kSamples);
}
BENCHMARK(BM_OpenAndDraw)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
