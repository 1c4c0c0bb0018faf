/*
 * Tests the int16 kernels against scalar arithmetic at each vector width the running processor
 * reports: scaling samples to floats by writing or adding, scaling while taking their range,
 * taking the range alone, and an add that stops at out-of-bounds samples. Each kernel returns how
 * many samples it handled, a whole number of steps of 8 at k256 or 16 at k512, and must leave
 * every later sample to the caller.
 */
#include "datastore/channels/Int16Kernels.h"

#include <algorithm>
#include <bit>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

std::vector<VectorWidth> WidthsThisProcessorRuns()
{
    std::vector<VectorWidth> widths;
    for (VectorWidth width : {VectorWidth::k256, VectorWidth::k512}) {
        // Relies on the enum values growing with the width; where the widest reported is below
        // k256 the list is empty and the tests check nothing.
        if (int(width) <= int(WidestVectors())) widths.push_back(width);
    }
    return widths;
}

std::vector<int16_t> Samples(int count)
{
    std::vector<int16_t> samples(static_cast<size_t>(count));
    // Spreads values over the int16 range with mixed signs; for example i = 1 gives 7919 - 32768 =
    // -24849.
    for (int i = 0; i < count; ++i) samples[size_t(i)] = int16_t((i * 7919) % 65536 - 32768);
    return samples;
}

const uint8_t* Bytes(const std::vector<int16_t>& samples) { return reinterpret_cast<const uint8_t*>(samples.data()); }

}  // namespace

// Each vector width gives the scalar loop's value to the bit, written, added or written with the
// range of the samples, and leaves the samples after its last whole step to the caller.
TEST(Int16KernelsTest, EveryWidthGivesTheScalarValuesToTheBit)
{
    const double scale = 1.0 / 3.7, offset = -12.625;
    for (VectorWidth width : WidthsThisProcessorRuns()) {
        for (int count : {0, 7, 8, 15, 16, 17, 31, 32, 33, 203}) {
            SCOPED_TRACE("width " + std::to_string(int(width)) + ", " + std::to_string(count) + " samples");
            const std::vector<int16_t> samples = Samples(count);
            std::vector<float> written(samples.size(), -1.0f), added(samples.size(), 0.5f);
            std::vector<float> ranged(samples.size(), -1.0f);
            // The last argument chooses adding into the output over overwriting it; this call, the
            // adding one and the ranged one must agree on the count handled.
            const int64_t done = ScaleInt16(width, Bytes(samples), count, scale, offset, written.data(), false);
            ASSERT_EQ(done, ScaleInt16(width, Bytes(samples), count, scale, offset, added.data(), true));
            // lo and hi start inverted so a zero count leaves them as they were, which the
            // expectations below rely on.
            int16_t lo = 32767, hi = -32768;
            ASSERT_EQ(done, ScaleAndRangeInt16(width, Bytes(samples), count, scale, offset, ranged.data(), lo, hi));
            ASSERT_TRUE(std::equal(ranged.begin(), ranged.end(), written.begin(), [](float a, float b) {
                return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
            }));
            const auto steps = samples.begin() + done;
            EXPECT_EQ(lo, done > 0 ? *std::min_element(samples.begin(), steps) : 32767);
            EXPECT_EQ(hi, done > 0 ? *std::max_element(samples.begin(), steps) : -32768);
            const int step = width == VectorWidth::k512 ? 16 : 8;
            // For example 203 samples at step 16 give 192 handled and 11 left; 17 at step 8 give
            // 16.
            ASSERT_EQ(done, count / step * step);
            for (int64_t i = 0; i < count; ++i) {
                // The expected value is the product and sum in double, rounded to float once; the
                // add case then adds that float to 0.5f in float.
                const float alone = float(double(samples[size_t(i)]) * scale + offset);
                const bool ours = i < done;
                ASSERT_EQ(std::bit_cast<uint32_t>(written[size_t(i)]), std::bit_cast<uint32_t>(ours ? alone : -1.0f)) << i;
                ASSERT_EQ(std::bit_cast<uint32_t>(added[size_t(i)]), std::bit_cast<uint32_t>(ours ? 0.5f + alone : 0.5f))
                    << i;
            }
        }
    }
}

// The range folds into what lo and hi held, over whole steps only.
TEST(Int16KernelsTest, RangeCoversTheWholeSteps)
{
    for (VectorWidth width : WidthsThisProcessorRuns()) {
        SCOPED_TRACE("width " + std::to_string(int(width)));
        std::vector<int16_t> samples(70, 5);
        samples[3] = -32768;
        samples[40] = 32767;
        samples[69] = 9999;  // past the last whole step of either width
        int16_t lo = 0, hi = 6;
        const int64_t done = RangeInt16(width, Bytes(samples), int64_t(samples.size()), lo, hi);
        // 64 is eight steps of 8 or four of 16, so index 69 is outside both and 9999 never reaches
        // hi.
        EXPECT_EQ(done, 64);
        EXPECT_EQ(lo, -32768);
        EXPECT_EQ(hi, 32767);
        int16_t narrowLo = 4, narrowHi = 4;
        // The byte offset 2 * 4 starts at sample 4, so the 32 samples cover indices 4 to 35, all
        // 5; the extremes at 3 and 40 fall outside, lo stays at 4 and hi rises to 5.
        EXPECT_EQ(RangeInt16(width, Bytes(samples) + 2 * 4, 32, narrowLo, narrowHi), 32);
        EXPECT_EQ(narrowLo, 4);
        EXPECT_EQ(narrowHi, 5);
    }
}

// The bounded add stops before the first whole step holding a sample outside its bounds, having
// added exactly the steps before it.
TEST(Int16KernelsTest, AddWithinStopsBeforeTheFirstStepOutside)
{
    const double scale = 1.0 / 3.7, offset = 2.5;
    for (VectorWidth width : WidthsThisProcessorRuns()) {
        const int step = width == VectorWidth::k512 ? 16 : 8;
        for (const auto& [outsideAt, outsideValue, expectedSteps] :
             {std::tuple{-1, int16_t(0), 6}, {0, int16_t(101), 0}, {2 * step + 3, int16_t(-101), 2}, {5 * step, int16_t(32767), 5}}) {
            SCOPED_TRACE("width " + std::to_string(int(width)) + ", outside at " + std::to_string(outsideAt));
            std::vector<int16_t> samples(size_t(6 * step + 5));
            // Values run from -100 to 100, inside the bounds passed below, so only the planted
            // sample can stop the add.
            for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(int(i * 37) % 201 - 100);
            if (outsideAt >= 0) samples[size_t(outsideAt)] = outsideValue;
            std::vector<float> added(samples.size(), 0.5f);
            const int64_t done = AddScaledInt16Within(width, Bytes(samples), int64_t(samples.size()), scale, offset,
                                                      added.data(), -100, 100);
            // With no planted sample all 6 whole steps are added and the 5-sample tail is left; a
            // sample at 2 * step + 3 lies in the third step, so 2 steps are added.
            ASSERT_EQ(done, expectedSteps * step);
            for (size_t i = 0; i < samples.size(); ++i) {
                const float alone = float(double(samples[i]) * scale + offset);
                ASSERT_EQ(std::bit_cast<uint32_t>(added[i]),
                          std::bit_cast<uint32_t>(int64_t(i) < done ? 0.5f + alone : 0.5f)) << i;
            }
        }
    }
}
