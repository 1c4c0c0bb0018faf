#pragma once
// Raw logger counts to engineering values and back, by the channel's sensor type: types 5 and
// 6 have their own formulas, every other type is raw / divisor + offset.
#include "datastore/ChannelConfig.h"

// The engineering value of a raw count, with the sign option of a repaired record.
// (divisor, offset) come from ComputeChannelScaling.
float ConvertRawSample(double raw, const ChannelConfig& config, float divisor, float offset);

// The raw count, rounded half away from zero, that converts to a value; 0 where the type-5
// inverse has no real result (a divisor or denominator of 0, a negative radicand).
double RawCountForValue(float value, int sensorType, float divisor, float offset);
