#pragma once
// Vector loops over arrays of i16 logger samples. Each works whole steps only and returns the
// count of samples it did; the caller finishes the rest with the scalar loop, and every result
// is the scalar loop's to the bit.
#include <cstdint>

enum class VectorWidth { kNone, k256, k512 };

// The widest vectors this processor runs.
VectorWidth WidestVectors();

// out[i] = (or, with add, out[i] +=) float(double(raw[i]) * scale + offset), with no fused
// multiply-add, as the scalar loop computes it.
int64_t ScaleInt16(VectorWidth width, const uint8_t* raw, int64_t count, double scale, double offset, float* out,
                   bool add);

// ScaleInt16 writing, with the smallest and largest samples of the steps it did folded into lo
// and hi: one pass where a range and the values are both wanted.
int64_t ScaleAndRangeInt16(VectorWidth width, const uint8_t* raw, int64_t count, double scale, double offset,
                           float* out, int16_t& lo, int16_t& hi);

// ScaleInt16 adding, up to the first step that holds a sample outside [lo, hi]: only samples
// the caller vouches for are added.
int64_t AddScaledInt16Within(VectorWidth width, const uint8_t* raw, int64_t count, double scale, double offset,
                             float* out, int16_t lo, int16_t hi);

// Folds the smallest and largest samples into lo and hi.
int64_t RangeInt16(VectorWidth width, const uint8_t* raw, int64_t count, int16_t& lo, int16_t& hi);
