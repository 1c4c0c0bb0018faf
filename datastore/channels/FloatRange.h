#pragma once
// The range of an array of values as the walk from the first value to the last finds it, four
// values at a time.
#include <cstdint>

// Folds count values into [lo, hi] as the walk does: a value raises hi when greater, else
// lowers lo when smaller. NaN values change nothing, so a range started from NaN stays NaN;
// of values that compare equal (0 and -0) the range keeps the first, as the walk does.
void WidenFloatRange(const float* values, int64_t count, float& lo, float& hi);
