/*
 * Checks that WidenFloatRange, given a float array, a count and an lo/hi pair it widens in place,
 * leaves lo and hi with the same bits as a plain scalar walk over the same values. Each case
 * starts both from the same value and compares bit patterns, so signed zeros, NaN and infinities
 * must come out exactly as the walk leaves them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "datastore/channels/FloatRange.h"

namespace {

// The walk the range must equal to the bit.
void WalkRange(const std::vector<float>& values, float& lo, float& hi)
{
    // A value is checked against lo only when it does not exceed hi, and every comparison with NaN
    // is false, so NaN values pass untouched and a NaN start never changes; -0.0f and 0.0f compare
    // equal, so whichever zero is held first stays.
    for (float v : values) {
        if (v > hi) hi = v;
        else if (v < lo) lo = v;
    }
}

}  // namespace

// Signed zeros keep the one the walk meets first, NaN values change nothing and a NaN start
// stays, wherever the values fall among the vector lanes and the tail.
TEST(FloatRange, EqualsTheWalkToTheBit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct Case {
        const char* name;
        float start;
        std::vector<float> values;
    } cases[] = {
        {"none", 1.0f, {}},
        {"a tail alone", 0.5f, {3.0f, -2.0f, 7.5f}},
        {"lanes and a tail", 0.0f, {1, -4, 9, 2, 8, -7, 3, 5, 6, -1, 11}},
        {"-0 met before 0 for the greatest", -3.0f, {-1, -2, -0.0f, -5, 0.0f, -1, -2, -6}},
        {"0 met before -0 for the greatest", -3.0f, {-1, -2, 0.0f, -5, -0.0f, -1, -2, -6}},
        {"-0 met before 0 for the least", 3.0f, {1, 2, -0.0f, 5, 0.0f, 1, 2, 6}},
        {"a zero start kept against the other zero", 0.0f, {-0.0f, -0.0f, -0.0f, -0.0f, -0.0f}},
        {"a -0 start kept against 0", -0.0f, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {"NaN among the values", 2.0f, {nan, 5, nan, -1, 1, nan, nan, 4, nan}},
        {"a NaN start", nan, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"infinities", 0.0f, {1, -inf, 3, inf, 2, 1, 0, 5}},
        {"extremes in every lane of the wide steps, zeros and NaN among them", -0.0f,
         {3, nan, -2, 0.0f, 4, 1, -0.0f, nan, 9, -8, 2, 5, 6, -1, 0.0f, 7,
          -9, 10, nan, -0.0f, 2, 3, 11, -12, 1, 0.0f, 4, nan, 13, -1, -14, 5,
          15, -15, 0.0f, nan, 2, -3}},
        {"only zeros and NaN over the wide steps", 0.0f,
         {nan, -0.0f, nan, nan, -0.0f, nan, -0.0f, nan, nan, nan, -0.0f, nan, nan, -0.0f, nan, nan, -0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float lo = c.start, hi = c.start, walkLo = c.start, walkHi = c.start;
        WalkRange(c.values, walkLo, walkHi);
        WidenFloatRange(c.values.data(), int64_t(c.values.size()), lo, hi);
        // Comparing bit patterns rather than floats is what makes the test exact: float equality
        // would accept -0 for 0 and reject a NaN that matches.
        EXPECT_EQ(std::bit_cast<uint32_t>(lo), std::bit_cast<uint32_t>(walkLo));
        EXPECT_EQ(std::bit_cast<uint32_t>(hi), std::bit_cast<uint32_t>(walkHi));
    }
}
