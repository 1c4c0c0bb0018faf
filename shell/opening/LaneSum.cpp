/*
 * Sums float arrays in double precision over eight lanes. The scalar kernel, the AVX2 kernel and
 * the AVX-512 kernel all add the same values to each lane in the same order, so every width gives
 * the same bits. SumSpansInEightLanes runs four spans together for the whole runs of eight that
 * all four share. It then finishes each span on that span's own lanes through FinishSum. Spans
 * left over after the groups of four are summed one at a time.
 */
#include "shell/opening/LaneSum.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Eight doubles fill one 512-bit register, or two 256-bit registers.
constexpr int kLanes = 8;
constexpr int kSpansAtOnce = 4;

using Lanes = double[kLanes];

// The kernels add `runs` whole runs of eight values of each of `Spans` arrays into the arrays'
// own lanes.
template <int Spans>
void AddRunsScalar(const float* const* v, int64_t runs, Lanes* lane)
{
    // Loops over runs on the outside, so each lane receives its values in index order, the same
    // order the vector kernels use.
    for (int64_t r = 0; r < runs; ++r)
        for (int s = 0; s < Spans; ++s)
            for (int k = 0; k < kLanes; ++k) lane[s][k] += double(v[s][kLanes * r + k]);
}

#if defined(__x86_64__)
template <int Spans>
__attribute__((target("avx2"))) void AddRuns256(const float* const* v, int64_t runs, Lanes* lane)
{
    // A 256-bit register holds four doubles, so lanes 0 to 3 go in `low` and lanes 4 to 7 in
    // `high`.
    __m256d low[Spans], high[Spans];
    for (int s = 0; s < Spans; ++s) {
        // Starts from the lanes as given, because FinishSum continues lanes that an earlier group
        // call has already filled.
        low[s] = _mm256_loadu_pd(lane[s]);
        high[s] = _mm256_loadu_pd(lane[s] + 4);
    }
    for (int64_t r = 0; r < runs; ++r) {
        for (int s = 0; s < Spans; ++s) {
            const float* at = v[s] + kLanes * r;
            // Widening float to double is exact, so the lanes get the same values the scalar loop
            // adds.
            low[s] = _mm256_add_pd(low[s], _mm256_cvtps_pd(_mm_loadu_ps(at)));
            high[s] = _mm256_add_pd(high[s], _mm256_cvtps_pd(_mm_loadu_ps(at + 4)));
        }
    }
    for (int s = 0; s < Spans; ++s) {
        _mm256_storeu_pd(lane[s], low[s]);
        _mm256_storeu_pd(lane[s] + 4, high[s]);
    }
}

// GCC 12 takes the undefined lanes its 512-bit intrinsics start from for uninitialised reads.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <int Spans>
__attribute__((target("avx512f"))) void AddRuns512(const float* const* v, int64_t runs, Lanes* lane)
{
    __m512d sum[Spans];
    for (int s = 0; s < Spans; ++s) sum[s] = _mm512_loadu_pd(lane[s]);
    for (int64_t r = 0; r < runs; ++r)
        for (int s = 0; s < Spans; ++s)
            sum[s] = _mm512_add_pd(sum[s], _mm512_cvtps_pd(_mm256_loadu_ps(v[s] + kLanes * r)));
    for (int s = 0; s < Spans; ++s) _mm512_storeu_pd(lane[s], sum[s]);
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

// A width whose instructions the processor lacks must not be passed in. kNone, and any build that
// is not x86-64, fall back to the scalar kernel.
template <int Spans>
void AddRuns(VectorWidth width, const float* const* v, int64_t runs, Lanes* lane)
{
#if defined(__x86_64__)
    switch (width) {
    case VectorWidth::k512:
        return AddRuns512<Spans>(v, runs, lane);
    case VectorWidth::k256:
        return AddRuns256<Spans>(v, runs, lane);
    case VectorWidth::kNone:
        break;
    }
#endif
    AddRunsScalar<Spans>(v, runs, lane);
}

// Adds the values of one array from `done` on into its lanes, whole runs of eight and then the
// rest into lane 0, and adds up the lanes.
double FinishSum(VectorWidth width, const float* v, int64_t done, int64_t count, Lanes& lane)
{
    // For example, count 21 and done 0 give runs 2, so values 0 to 15 go into the lanes and values
    // 16 to 20 go into lane 0.
    const int64_t runs = (count - done) / kLanes;
    const float* from = v + done;
    AddRuns<1>(width, &from, runs, &lane);
    for (done += runs * kLanes; done < count; ++done) lane[0] += double(v[done]);
    // The lanes always add up in this fixed tree, which keeps the result independent of the width.
    return ((lane[0] + lane[1]) + (lane[2] + lane[3])) + ((lane[4] + lane[5]) + (lane[6] + lane[7]));
}

}  // namespace

double SumInEightLanes(VectorWidth width, const float* values, int64_t count)
{
    Lanes lane = {};
    return FinishSum(width, values, 0, count, lane);
}

void SumSpansInEightLanes(VectorWidth width, const float* values, const int64_t* bounds, int64_t spans,
                          double* sums)
{
    int64_t d = 0;
    for (; d + kSpansAtOnce <= spans; d += kSpansAtOnce) {
        const float* from[kSpansAtOnce];
        // Uses the shortest of the four spans. For example, bounds 0, 20, 30, 50, 70 give lengths
        // 20, 10, 20 and 20, so one run is shared. FinishSum then continues each span from value 8
        // on its own lanes, and span 0 ends with the same lanes SumInEightLanes would give it.
        int64_t runs = bounds[d + 1] - bounds[d];
        for (int s = 0; s < kSpansAtOnce; ++s) {
            from[s] = values + bounds[d + s];
            runs = std::min(runs, bounds[d + s + 1] - bounds[d + s]);
        }
        runs /= kLanes;
        // The lanes start at zero for each group of four.
        Lanes lane[kSpansAtOnce] = {};
        AddRuns<kSpansAtOnce>(width, from, runs, lane);
        for (int s = 0; s < kSpansAtOnce; ++s)
            sums[d + s] = FinishSum(width, from[s], runs * kLanes, bounds[d + s + 1] - bounds[d + s], lane[s]);
    }
    // Fewer than four spans remain here.
    for (; d < spans; ++d) sums[d] = SumInEightLanes(width, values + bounds[d], bounds[d + 1] - bounds[d]);
}

void SumSpansInEightLanes(const float* values, const int64_t* bounds, int64_t spans, double* sums)
{
    SumSpansInEightLanes(WidestVectors(), values, bounds, spans, sums);
}
