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

    // Whether this converter gives code's samples the values convert gives them.
    bool Serves(SampleCode code, const RawSampleConverter& convert) const;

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
    template <typename T>
    static void FoldRange(const uint8_t* raw, int64_t count, T& lo, T& hi);
    // Makes the table cover the counts lo to hi of an array of count elements; false when their
    // range is too wide to pay.
    bool CoverRange(int64_t lo, int64_t hi, int64_t count);
    // Whether the multiply gives the table's values, as the mode writes them.
    template <Mode kMode>
    bool MultiplyServes() const;
    // Whether to multiply an array in the pass that finds its range: the multiply served every
    // array so far, or may serve the first.
    template <Mode kMode>
    bool MultiplyMayServe(int64_t count) const;

    SampleCode code_;
    RawSampleConverter convert_;
    int64_t lo_ = 0;                    // the count table_[0] holds the value of
    std::vector<float> table_;
    bool multiplyIsExact_ = false;      // the multiply gives every value of the table to the bit
    bool zeroAddKeepsTable_ = false;    // adding each value of the table to zero leaves it as it is
    bool multiplyFailed_ = false;       // an array was multiplied ahead of its range in vain: none is again
};

// Zero plus v: v, but for a negative zero (zero) and a signalling NaN (quiet): the value an
// output of zeros holds once v is added into it.
inline float AddedToZero(float v) { return 0.0f + v; }

// out[i] = the value of raw element i, for count elements of the code's type.
void ConvertSamples(const uint8_t* raw, SampleCode code, int64_t count, const RawSampleConverter& convert, float* out);

// out[i] += the value of raw element i, each value as ConvertSamples gives it.
void AddConvertedSamples(const uint8_t* raw, SampleCode code, int64_t count, const RawSampleConverter& convert,
                         float* out);
