#pragma once
// The one bound on what a read of one channel may hold: the samples its requested window can
// hold. Sample i (from 0) stands at first + i x interval; a window that ends at last holds
// those up to last. Records that claim more (a fill run of a gigabyte in a file of a few
// bytes) are clipped to it, so a tiny file cannot make a huge read.
#include <cstdint>

int64_t SamplesWindowHolds(int64_t first, int64_t last, int64_t interval);
