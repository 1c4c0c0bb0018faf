#pragma once
// The sum in double of an array of floats, added in eight lanes: lane k takes the values at k,
// k + 8, k + 16, ... in turn, the values after the last whole eight join lane 0, and the lanes
// add up in pairs. The lanes keep the additions from waiting on each other; every vector width
// gives the scalar loop's sum to the bit.
#include <cstdint>

#include "datastore/channels/Int16Kernels.h"

double SumInEightLanes(VectorWidth width, const float* values, int64_t count);

// The sums of consecutive spans of an array, span d running from bounds[d] to bounds[d + 1]
// (spans + 1 ascending bounds), each the sum SumInEightLanes gives. Four spans are added at
// once, so that the additions of one wait on nothing of the others.
void SumSpansInEightLanes(VectorWidth width, const float* values, const int64_t* bounds, int64_t spans,
                          double* sums);

// SumSpansInEightLanes with the widest vectors this processor runs.
void SumSpansInEightLanes(const float* values, const int64_t* bounds, int64_t spans, double* sums);
