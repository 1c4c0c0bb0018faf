#pragma once
// Engineering values of whole arrays of raw logger samples, as RawSampleConverter gives each
// one: integer samples converted, float samples taken as they stand.
#include <cstdint>

#include "datastore/channels/SampleConversion.h"
#include "datastore/records/SampleCode.h"

// out[i] = the value of raw element i, for count elements of the code's type.
void ConvertSamples(const uint8_t* raw, SampleCode code, int64_t count, const RawSampleConverter& convert, float* out);

// out[i] += the value of raw element i, each value as ConvertSamples gives it.
void AddConvertedSamples(const uint8_t* raw, SampleCode code, int64_t count, const RawSampleConverter& convert,
                         float* out);
