#pragma once
// Raw logger counts to engineering values and back, by the channel's sensor type: types 5 and
// 6 have their own formulas, every other type is raw / divisor + offset.
#include <bit>
#include <cstdint>

#include "datastore/channels/ChannelConfig.h"

// The engineering value of a raw count, with the sign option of a repaired record.
// (divisor, offset) come from ComputeChannelScaling.
float ConvertRawSample(double raw, const ChannelConfig& config, float divisor, float offset);

// The same conversion with the record's fields taken once, for converting many samples.
class RawSampleConverter {
public:
    RawSampleConverter(const ChannelConfig& config, float divisor, float offset);

    float operator()(double raw) const
    {
        if (sensorType_ == 5 || sensorType_ == 6) return Signed(float(Formula(raw)));
        return Signed(float(raw / divisor_ + offset_));
    }

    // Types other than 5 and 6 are raw / divisor + offset, then the sign option.
    bool IsLinear() const { return sensorType_ != 5 && sensorType_ != 6; }
    // Whether other gives every raw count the same value: the same type, sign option and
    // divisor and offset to the bit (0 and -0 give different values).
    bool SameAs(const RawSampleConverter& other) const
    {
        return sensorType_ == other.sensorType_ && signOption_ == other.signOption_ &&
               std::bit_cast<uint32_t>(divisor_) == std::bit_cast<uint32_t>(other.divisor_) &&
               std::bit_cast<uint32_t>(offset_) == std::bit_cast<uint32_t>(other.offset_);
    }
    float Divisor() const { return divisor_; }
    float Offset() const { return offset_; }

private:
    double Formula(double raw) const;
    float Signed(float v) const { return signOption_ == 0 ? v : ApplySignOption(v, signOption_); }

    int8_t sensorType_;
    float divisor_;
    float offset_;
    uint8_t signOption_;
};

// The raw count, rounded half away from zero, that converts to a value; 0 where the type-5
// inverse has no real result (a divisor or denominator of 0, a negative radicand).
double RawCountForValue(float value, int sensorType, float divisor, float offset);
