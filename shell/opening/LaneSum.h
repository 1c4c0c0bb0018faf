#pragma once
// The sum in double of an array of floats, added in eight lanes: lane k takes the values at k,
// k + 8, k + 16, ... in turn, the values after the last whole eight join lane 0, and the lanes
// add up in pairs. The lanes keep the additions from waiting on each other; every vector width
// gives the scalar loop's sum to the bit.
#include <cstdint>

#include "datastore/channels/Int16Kernels.h"

double SumInEightLanes(VectorWidth width, const float* values, int64_t count);

// SumInEightLanes with the widest vectors this processor runs.
double SumInEightLanes(const float* values, int64_t count);
