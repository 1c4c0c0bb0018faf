/*
 * Finds the least and greatest of a range of samples, and whether each sample is finite. SSE2
 * lanes do this where available, and a scalar loop takes the rest. ColumnSamples::Extent splits a
 * range into a partial head, whole blocks and a partial tail. The whole blocks go to
 * SampleBlockSummary, which scans each unknown block once and keeps its extent until Of sees a new
 * version or a new block count. Of must run before Extent, so that blocks_ matches the array.
 */
#include "graphs/window/plot/SampleExtents.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <limits>

namespace {

void Merge(SampleExtent& into, const SampleExtent& part)
{
    // Widens into to cover part; finite stays true only if both were finite.
    into.minimum = std::min(into.minimum, part.minimum);
    into.maximum = std::max(into.maximum, part.maximum);
    into.finite = into.finite && part.finite;
}

#if defined(__SSE2__)
// Four vectors of least and greatest, so that no compare waits on the one before. A NaN may
// pass through them unseen, so unordered compares of the samples note it; an infinity shows in
// them.
struct MinMaxLanes {
    __m128 lo0, lo1, lo2, lo3, hi0, hi1, hi2, hi3, nan;

    // cmpunord(a, b) sets a lane when either operand is NaN. Pairing a with b and c with d
    // therefore notes every NaN among the 16 samples.
    void Add16(const float* v)
    {
        const __m128 a = _mm_loadu_ps(v), b = _mm_loadu_ps(v + 4);
        const __m128 c = _mm_loadu_ps(v + 8), d = _mm_loadu_ps(v + 12);
        lo0 = _mm_min_ps(lo0, a);
        lo1 = _mm_min_ps(lo1, b);
        lo2 = _mm_min_ps(lo2, c);
        lo3 = _mm_min_ps(lo3, d);
        hi0 = _mm_max_ps(hi0, a);
        hi1 = _mm_max_ps(hi1, b);
        hi2 = _mm_max_ps(hi2, c);
        hi3 = _mm_max_ps(hi3, d);
        nan = _mm_or_ps(nan, _mm_or_ps(_mm_cmpunord_ps(a, b), _mm_cmpunord_ps(c, d)));
    }
    __m128 Least() const { return _mm_min_ps(_mm_min_ps(lo0, lo1), _mm_min_ps(lo2, lo3)); }
    __m128 Greatest() const { return _mm_max_ps(_mm_max_ps(hi0, hi1), _mm_max_ps(hi2, hi3)); }
};
#endif

}  // namespace

SampleExtent ScanSamples(const float* v, int64_t count)
{
    // Starting from v[0] needs no sentinel, which is why at least one sample is required.
    SampleExtent extent{v[0], v[0], true};
    int64_t i = 0;
#if defined(__SSE2__)
    const __m128 first = _mm_set1_ps(v[0]);
    // All eight lanes start at v[0], which is already in the result, so repeating it changes
    // nothing; the NaN mask starts clear.
    MinMaxLanes lanes{first, first, first, first, first, first, first, first, _mm_setzero_ps()};
    for (; i + 16 <= count; i += 16) lanes.Add16(v + i);
    // Leftover groups of four use only lane 0; cmpunord(a, a) flags each NaN in a.
    for (; i + 4 <= count; i += 4) {
        const __m128 a = _mm_loadu_ps(v + i);
        lanes.lo0 = _mm_min_ps(lanes.lo0, a);
        lanes.hi0 = _mm_max_ps(lanes.hi0, a);
        lanes.nan = _mm_or_ps(lanes.nan, _mm_cmpunord_ps(a, a));
    }
    // i > 0 only if a vector step ran. Otherwise extent still holds v[0], and the scalar loop does
    // all the work.
    if (i > 0) {
        alignas(16) float lo[4], hi[4];
        _mm_store_ps(lo, lanes.Least());
        _mm_store_ps(hi, lanes.Greatest());
        extent.minimum = std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3]));
        extent.maximum = std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]));
        extent.finite = _mm_movemask_ps(lanes.nan) == 0 && IsDrawable(extent.minimum) && IsDrawable(extent.maximum);
    }
#endif
    // This is the tail, or every sample without SSE2. Example with SSE2, count 23: one 16-sample
    // step, one 4-sample step, then samples 20, 21 and 22 here.
    for (; i < count; ++i) {
        extent.minimum = std::min(extent.minimum, v[i]);
        extent.maximum = std::max(extent.maximum, v[i]);
        extent.finite &= IsDrawable(v[i]);
    }
    return extent;
}

SampleExtent ColumnSamples::Extent(int64_t begin, int64_t end) const
{
    constexpr int64_t kBlock = SampleBlockSummary::kBlockSamples;
    // firstBlock rounds begin up and endBlock rounds end down. Example with blocks of 256, begin
    // 100 and end 900: firstBlock is 1 and endBlock is 3. Samples 100 to 255 are scanned, blocks 1
    // and 2 (256 to 767) come from the summary, and 768 to 899 are scanned.
    const int64_t firstBlock = (begin + kBlock - 1) / kBlock, endBlock = end / kBlock;
    if (!summary_ || firstBlock >= endBlock) return ScanSamples(values_ + begin, end - begin);
    // In the order the samples lie, so that a first paint reads them as one stream.
    SampleExtent extent{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), true};
    // The infinite start values act as the identity for Merge when begin falls on a block boundary
    // and no head is scanned.
    if (begin < firstBlock * kBlock) extent = ScanSamples(values_ + begin, firstBlock * kBlock - begin);
    Merge(extent, summary_->Extent(values_, firstBlock, endBlock));
    if (endBlock * kBlock < end) Merge(extent, ScanSamples(values_ + endBlock * kBlock, end - endBlock * kBlock));
    return extent;
}

ColumnSamples SampleBlockSummary::Of(const SampleArray& values)
{
    const size_t blocks = values.size() / size_t(kBlockSamples);
    if (values.Version() != version_ || blocks_.size() != blocks) {
        version_ = values.Version();
        blocks_.assign(blocks, Block{std::numeric_limits<float>::quiet_NaN(), 0});
    }
    return ColumnSamples(values.data(), this);
}

SampleExtent SampleBlockSummary::Extent(const float* values, int64_t firstBlock, int64_t endBlock)
{
    // A block is known when its minimum is not NaN, since NaN compares unequal to itself.
    auto known = [&](int64_t b) { return blocks_[size_t(b)].minimum == blocks_[size_t(b)].minimum; };
#if defined(__SSE2__)
    // On a repaint the next column of as many samples ends in one of the two blocks after as
    // many whole blocks again, the only samples there it reads, so they are asked for now. A
    // first paint reads every sample in one stream and needs no help.
    const int64_t ahead = 2 * endBlock - firstBlock + 1;
    // The prefetch runs only when the first block is already known, and only when both blocks from
    // ahead on lie inside the summary. It touches 2 * kBlockSamples floats in steps of 16 floats
    // (64 bytes).
    if (known(firstBlock) && ahead + 2 <= int64_t(blocks_.size()))
        for (int64_t line = 0; line < 2 * kBlockSamples; line += 16)
            _mm_prefetch(reinterpret_cast<const char*>(values + ahead * kBlockSamples + line), _MM_HINT_T0);
#endif
    // Each run of adjacent unknown blocks is scanned in one ScanBlocks call, so neighbouring gaps
    // are read as one stream.
    for (int64_t b = firstBlock; b < endBlock;) {
        if (known(b)) {
            ++b;
            continue;
        }
        int64_t end = b + 1;
        while (end < endBlock && !known(end)) ++end;
        ScanBlocks(values + b * kBlockSamples, end - b, &blocks_[size_t(b)]);
        b = end;
    }
    SampleExtent extent{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), true};
    for (int64_t b = firstBlock; b < endBlock; ++b) {
        const Block& block = blocks_[size_t(b)];
        // A block marked +inf is not drawable because inf - inf is NaN. Such a block makes the
        // whole range non-finite, with its least and greatest left at zero.
        if (!IsDrawable(block.minimum)) return {0, 0, false};
        extent.minimum = std::min(extent.minimum, block.minimum);
        extent.maximum = std::max(extent.maximum, block.maximum);
    }
    return extent;
}

int64_t SampleBlockSummary::KnownBlocks() const
{
    // Blocks marked non-finite count as known, because their minimum is +inf, not NaN.
    return std::count_if(blocks_.begin(), blocks_.end(), [](const Block& b) { return b.minimum == b.minimum; });
}

void SampleBlockSummary::ScanBlocks(const float* values, int64_t count, Block* out)
{
    // The first 16 samples seed the lanes and the loop adds the rest, so a block must be a
    // multiple of 16 and longer than one group.
    static_assert(kBlockSamples % 16 == 0 && kBlockSamples > 16);
    // A minimum of +inf is never NaN, so a block holding a non-finite sample is still known, and
    // it is never scanned again.
    constexpr Block kNotFinite{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    for (int64_t b = 0; b < count; ++b, values += kBlockSamples) {
#if defined(__SSE2__)
        // As ScanSamples, block after block in one stream, each block's lanes folded in
        // registers.
        const __m128 a = _mm_loadu_ps(values), b4 = _mm_loadu_ps(values + 4);
        const __m128 c = _mm_loadu_ps(values + 8), d = _mm_loadu_ps(values + 12);
        MinMaxLanes lanes{a, b4, c, d, a, b4, c, d, _mm_or_ps(_mm_cmpunord_ps(a, b4), _mm_cmpunord_ps(c, d))};
        for (int64_t i = 16; i < kBlockSamples; i += 16) lanes.Add16(values + i);
        __m128 lo = lanes.Least();
        __m128 hi = lanes.Greatest();
        // Swapping the halves and then the neighbours leaves the least (and greatest) in every
        // element; lane 0 is read.
        lo = _mm_min_ps(lo, _mm_shuffle_ps(lo, lo, _MM_SHUFFLE(1, 0, 3, 2)));
        hi = _mm_max_ps(hi, _mm_shuffle_ps(hi, hi, _MM_SHUFFLE(1, 0, 3, 2)));
        lo = _mm_min_ps(lo, _mm_shuffle_ps(lo, lo, _MM_SHUFFLE(2, 3, 0, 1)));
        hi = _mm_max_ps(hi, _mm_shuffle_ps(hi, hi, _MM_SHUFFLE(2, 3, 0, 1)));
        const Block block{_mm_cvtss_f32(lo), _mm_cvtss_f32(hi)};
        const bool finite = _mm_movemask_ps(lanes.nan) == 0 && IsDrawable(block.minimum) && IsDrawable(block.maximum);
#else
        const SampleExtent extent = ScanSamples(values, kBlockSamples);
        const Block block{extent.minimum, extent.maximum};
        const bool finite = extent.finite;
#endif
        out[b] = finite ? block : kNotFinite;
    }
}
