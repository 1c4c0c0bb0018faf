// Opening a logger file set of 10,000,000 float samples (written here) and showing it in a
// graph window to its first complete frame, beside a plain read() of the same files and one
// vectorised pass for the minimum and maximum of what was read. Goal: the open takes at most
// twice the plain read and pass, and holds at most 5 resident bytes a sample.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

#include "bench/PlainBaseline.h"
#include "datastore/channels/LargeArrays.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "support/TempDir.h"
#include "tests/support/QtApp.h"
#include "tools/fileset/FloatFileSet.h"
#include "graphs/window/interaction/GraphSlots.h"

namespace {

constexpr int64_t kSamples = 10000000;
constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1000;

struct WrittenSet {
    explicit WrittenSet(int64_t samples)
    {
        fileset::FloatSetPlan plan;
        plan.samples = samples;
        std::string error;
        written = fileset::WriteFloatFileSet(folder.path(), plan, dataPath, error);
        // Every file of the set: the header and the data pieces the open reads.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(dataPath).parent_path()))
            if (entry.is_regular_file()) files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        bytes = bench::TotalFileBytes(files);
    }
    TempDir folder;
    std::string dataPath;
    std::vector<std::string> files;
    int64_t bytes = 0;
    bool written = false;
};

// Written once per run of the benchmark program: writing 10 million samples takes longer than one open.
WrittenSet& Set()
{
    static WrittenSet set(kSamples);
    return set;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The peak of the resident set since the last ResetPeakResident (VmHWM).
int64_t PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            int64_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
    }
    return 0;
}

void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

int64_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The set's files read whole with read() into one buffer, then their bytes scanned as floats
// for the least and greatest.
float PlainReadAndScan(const WrittenSet& set, std::vector<float>& buffer)
{
    const int64_t bytes = bench::PlainReadFiles(set.files, buffer.data());
    if (bytes < 4) return 0;
    const bench::Range range = bench::VectorMinMax(buffer.data(), bytes / 4);
    return range.greatest - range.least;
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

// The same read and pass into a buffer allocated anew each time, as an open must hand its
// series an array of its own: the part of the open's time that the first touch of new
// memory takes, which the plain read into a buffer touched before does not pay.
void BM_PlainReadIntoNewArrayAndMinMax(benchmark::State& state)
{
    WrittenSet& set = Set();
    if (!set.written) state.SkipWithError("the file set could not be written");
    for (auto _ : state) {
        const size_t count = size_t(set.bytes / 4 + 1);
        const std::unique_ptr<float[]> buffer(new float[count]);
        AdviseHugePages(buffer.get(), count * sizeof(float));
        const int64_t bytes = bench::PlainReadFiles(set.files, buffer.get());
        if (bytes >= 4) benchmark::DoNotOptimize(bench::VectorMinMax(buffer.get(), bytes / 4));
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlainReadIntoNewArrayAndMinMax)->Unit(benchmark::kMillisecond);

// The frame's window area: it stays on screen from one open to the next, as the main window
// does, and each open shows a new graph window filling it.
QWidget& WindowArea()
{
    static QWidget* area = [] {
        auto* widget = new QWidget;
        widget->resize(kWindowWidth, kWindowHeight);
        widget->show();
        return widget;
    }();
    return *area;
}

// Loads the channel and shows a new window with it in the window area until its first frame
// is drawn; the window, or null when the set did not open whole or the frame was not the
// window's size. Closing it is no part of the open.
std::unique_ptr<CGraphWnd> OpenAndShow(const WrittenSet& set, int64_t samples, int64_t& residentAfter)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    series->Channel().dataPath = set.dataPath;
    if (series->LoadFromFiles(SeriesSettings{}, false, nullptr, 0, 0, -1) != loadedTimeSeries) return nullptr;
    auto wnd = std::make_unique<CGraphWnd>(GraphWndSetup{}, &WindowArea());
    wnd->resize(kWindowWidth, kWindowHeight);
    wnd->show();
    int slot = -1;
    const CGraphSeries& loaded = *series;
    wnd->Slots().AddSeries(std::move(series), slot);
    wnd->RescaleAxes();
    while (wnd->BackingDrawCount() == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    residentAfter = ResidentBytes();
    if (loaded.Values().count != samples || wnd->BackingImage().width() != kWindowWidth) return nullptr;
    return wnd;
}

// The "ratio" counter is the open's time over the plain read and pass, timed side by side;
// "bytesPerSample" is the growth of the resident set from before the open to the first frame.
void BM_OpenAndDraw(benchmark::State& state)
{
    TestApp();
    WindowArea();
    QCoreApplication::processEvents();
    WrittenSet& set = Set();
    if (!set.written) state.SkipWithError("the file set could not be written");
    std::vector<float> buffer(size_t(set.bytes / 4 + 1));
    double openSeconds = 0, plainSeconds = 0;
    int64_t growth = 0;
    for (auto _ : state) {
        const int64_t before = ResidentBytes();
        int64_t after = 0;
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<CGraphWnd> wnd = OpenAndShow(set, kSamples, after);
        if (!wnd) {
            state.SkipWithError("the set did not open whole, or its first frame was not the window's size");
            break;
        }
        const auto middle = std::chrono::steady_clock::now();
        wnd.reset();
        const auto plainStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainReadAndScan(set, buffer));
        const auto end = std::chrono::steady_clock::now();
        growth = std::max(growth, after - before);
        openSeconds += Seconds(middle - start);
        plainSeconds += Seconds(end - plainStart);
        state.SetIterationTime(Seconds(middle - start));
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
    state.counters["ratio"] = plainSeconds > 0 ? openSeconds / plainSeconds : 0;
    state.counters["bytesPerSample"] = double(growth) / double(kSamples);
}
BENCHMARK(BM_OpenAndDraw)->Unit(benchmark::kMillisecond)->UseManualTime();

// Opens a set of the given number of samples once, to its first frame: "peakMiB" is the
// process's peak resident set from just before the open to the first frame, "growthMiB" that
// peak less what was resident before the open.
void BM_OpenPeakResident(benchmark::State& state)
{
    TestApp();
    WindowArea();
    QCoreApplication::processEvents();
    const int64_t samples = state.range(0);
    WrittenSet set(samples);
    if (!set.written) state.SkipWithError("the file set could not be written");
    int64_t peak = 0, before = 0;
    for (auto _ : state) {
        before = ResidentBytes();
        ResetPeakResident();
        int64_t after = 0;
        if (!OpenAndShow(set, samples, after)) {
            state.SkipWithError("the set did not open whole, or its first frame was not the window's size");
            break;
        }
        peak = std::max(peak, PeakResidentBytes());
    }
    state.counters["peakMiB"] = double(peak) / double(1 << 20);
    state.counters["growthMiB"] = double(peak - before) / double(1 << 20);
    state.counters["bytesPerSample"] = double(peak - before) / double(samples);
}
BENCHMARK(BM_OpenPeakResident)->Arg(1000000)->Arg(10000000)->Arg(30000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
