// Counting the distinct values of ten million samples. A 16-bit channel (about 2,000 distinct
// values) beside one pass finding the minimum and maximum: goal at most 10 times that pass.
// Ten million distinct floats beside std::sort of a copy: goal no slower than the sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "analysis/distributions/DistinctValues.h"
#include "graphs/series/ChannelSetup.h"
#include "graphs/series/SeriesValues.h"

namespace {

constexpr int32_t kSamples = 10000000;

SeriesValues TenMillion(bool distinct)
{
    SeriesValues v;
    v.values.resize(kSamples);
    std::mt19937 random(7);
    if (distinct) {
        // Every sample its own value, shuffled.
        for (int32_t i = 0; i < kSamples; ++i) v.values[size_t(i)] = float(i - kSamples / 2) * 0.125f;
        std::shuffle(v.values.begin(), v.values.end(), random);
    } else {
        // Raw counts of a wandering 16-bit channel, scaled: about 2,000 distinct values.
        std::uniform_int_distribution<int> count(12000, 14000);
        for (float& s : v.values) s = float(count(random)) * 0.01f + 3.0f;
    }
    v.count = kSamples;
    v.start = 1000000;
    v.interval = 1;
    v.end = v.start + kSamples;
    return v;
}

const SeriesValues& Channel16()
{
    static const SeriesValues values = TenMillion(false);
    return values;
}

const SeriesValues& AllDistinct()
{
    static const SeriesValues values = TenMillion(true);
    return values;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The fastest scan of the samples: the minimum and maximum in one pass.
std::pair<float, float> MinMax(const SampleArray& values)
{
    float low = values[0], high = values[0];
    for (float v : values) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    return {low, high};
}

// "ratio": the count's time over the limit's, timed side by side in each round.
template <typename Limit>
void TimeBeside(benchmark::State& state, const SeriesValues& values, Limit&& limit)
{
    double countSeconds = 0, limitSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DistinctValues out;
        benchmark::DoNotOptimize(CountDistinctValues(values, ChannelSetup{}, values.start, values.end, out));
        const auto middle = std::chrono::steady_clock::now();
        limit();
        const auto end = std::chrono::steady_clock::now();
        countSeconds += Seconds(middle - start);
        limitSeconds += Seconds(end - middle);
        state.SetIterationTime(Seconds(middle - start));
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
    state.counters["ratio"] = limitSeconds > 0 ? countSeconds / limitSeconds : 0;
}

void BM_CountDistinct16BitChannel(benchmark::State& state)
{
    const SeriesValues& values = Channel16();
    TimeBeside(state, values, [&] { benchmark::DoNotOptimize(MinMax(values.values)); });
}
BENCHMARK(BM_CountDistinct16BitChannel)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_CountDistinctAllDifferent(benchmark::State& state)
{
    const SeriesValues& values = AllDistinct();
    TimeBeside(state, values, [&] {
        std::vector<float> copy(values.values.begin(), values.values.end());
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    });
}
BENCHMARK(BM_CountDistinctAllDifferent)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
