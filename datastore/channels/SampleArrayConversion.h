#pragma once
// Engineering values of whole arrays of raw logger samples, as RawSampleConverter gives each
// one: integer samples converted, float samples taken as they stand.
#include <cstdint>
#include <vector>

#include "datastore/channels/SampleConversion.h"
#include "datastore/records/SampleCode.h"

// Converts the arrays of one channel's samples, one after another. Logger counts mostly keep
// to a narrow range: each distinct count of a range is converted once, and what was worked
// out for a range serves every later array whose counts keep to it.
class CSampleArrayConverter {
public:
    CSampleArrayConverter(SampleCode code, const RawSampleConverter& convert);

    // out[i] = the value of raw element i, for count elements of the code's type.
    void Convert(const uint8_t* raw, int64_t count, float* out);
    // out[i] += the value of raw element i.
    void Add(const uint8_t* raw, int64_t count, float* out);
    // out[i] = the value of raw element i added to zero: what Add leaves in an output of zeros,
    // without reading it (a negative zero becomes zero, a signalling NaN a quiet one).
    void AddToZero(const uint8_t* raw, int64_t count, float* out);

private:
    enum class Mode { kConvert, kAdd, kAddToZero };
    template <typename T, Mode kMode>
    void Run(const uint8_t* raw, int64_t count, float* out);
    // Makes the table cover the counts of the array; false when their range is too wide to pay.
    template <typename T>
    bool CoverRange(const uint8_t* raw, int64_t count);

    SampleCode code_;
    RawSampleConverter convert_;
    int64_t lo_ = 0;                    // the count table_[0] holds the value of
    std::vector<float> table_;
    bool multiplyIsExact_ = false;      // the multiply gives every value of the table to the bit
    bool zeroAddKeepsTable_ = false;    // adding each value of the table to zero leaves it as it is
};

// Zero plus v: v, but for a negative zero (zero) and a signalling NaN (quiet): the value an
// output of zeros holds once v is added into it.
inline float AddedToZero(float v) { return 0.0f + v; }

// out[i] = the value of raw element i, for count elements of the code's type.
void ConvertSamples(const uint8_t* raw, SampleCode code, int64_t count, const RawSampleConverter& convert, float* out);

// out[i] += the value of raw element i, each value as ConvertSamples gives it.
void AddConvertedSamples(const uint8_t* raw, SampleCode code, int64_t count, const RawSampleConverter& convert,
                         float* out);
