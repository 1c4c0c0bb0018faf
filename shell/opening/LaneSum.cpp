#include "shell/opening/LaneSum.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr int kLanes = 8;

// Each adds whole runs of eight into the lanes and returns how many values it took.
int64_t AddScalar(const float* v, int64_t count, double* lane)
{
    int64_t i = 0;
    for (; i + kLanes <= count; i += kLanes)
        for (int k = 0; k < kLanes; ++k) lane[k] += double(v[i + k]);
    return i;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) int64_t Add256(const float* v, int64_t count, double* lane)
{
    __m256d low = _mm256_loadu_pd(lane);
    __m256d high = _mm256_loadu_pd(lane + 4);
    int64_t i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        low = _mm256_add_pd(low, _mm256_cvtps_pd(_mm_loadu_ps(v + i)));
        high = _mm256_add_pd(high, _mm256_cvtps_pd(_mm_loadu_ps(v + i + 4)));
    }
    _mm256_storeu_pd(lane, low);
    _mm256_storeu_pd(lane + 4, high);
    return i;
}

__attribute__((target("avx512f"))) int64_t Add512(const float* v, int64_t count, double* lane)
{
    __m512d sum = _mm512_loadu_pd(lane);
    int64_t i = 0;
    for (; i + kLanes <= count; i += kLanes) sum = _mm512_add_pd(sum, _mm512_cvtps_pd(_mm256_loadu_ps(v + i)));
    _mm512_storeu_pd(lane, sum);
    return i;
}
#endif

int64_t AddWholeRuns(VectorWidth width, const float* v, int64_t count, double* lane)
{
#if defined(__x86_64__)
    switch (width) {
    case VectorWidth::k512:
        return Add512(v, count, lane);
    case VectorWidth::k256:
        return Add256(v, count, lane);
    case VectorWidth::kNone:
        break;
    }
#endif
    return AddScalar(v, count, lane);
}

}  // namespace

double SumInEightLanes(VectorWidth width, const float* values, int64_t count)
{
    double lane[kLanes] = {};
    for (int64_t i = AddWholeRuns(width, values, count, lane); i < count; ++i) lane[0] += double(values[i]);
    return ((lane[0] + lane[1]) + (lane[2] + lane[3])) + ((lane[4] + lane[5]) + (lane[6] + lane[7]));
}

double SumInEightLanes(const float* values, int64_t count)
{
    return SumInEightLanes(WidestVectors(), values, count);
}
