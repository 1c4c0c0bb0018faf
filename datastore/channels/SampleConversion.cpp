/*
 * Converts raw counts to engineering values and back by sensor type. Each converter takes the sign
 * option of a repaired record once, and ConvertRawSample builds a new converter on each call.
 */
#include "datastore/channels/SampleConversion.h"

#include <cmath>

RawSampleConverter::RawSampleConverter(const ChannelConfig& config, float divisor, float offset)
    : sensorType_(config.SensorType()),
      divisor_(divisor),
      offset_(offset),
      signOption_(config.IsRepaired() ? GetChannelSignOption(&config) : 0)
{
}

double RawSampleConverter::Formula(double raw) const
{
    constexpr double kCountScale = 10000000.0 * 1.2715658e-8;
    const double o = offset_ == 0.0f ? 1.0 : offset_;
    // A raw count of zero is taken as o, and a zero offset as 1.0, so l is never zero on either
    // count.
    const double count = raw == 0.0 ? o : raw;
    if (sensorType_ == 6) return count * kCountScale;
    const double l = count * kCountScale;
    return divisor_ * (10000000.0 / (o * o) - 10000000.0 / (l * l));
}

float ConvertRawSample(double raw, const ChannelConfig& config, float divisor, float offset)
{
    return RawSampleConverter(config, divisor, offset)(raw);
}

double RawCountForValue(float value, int sensorType, float divisor, float offset)
{
    double raw;
    switch (sensorType) {
    case 5: {
        const double o = offset == 0.0f ? 1.0 : offset;
        if (divisor == 0.0f) return 0.0;
        const double denominator = 10000000.0 / (o * o) - double(value) / divisor;
        if (denominator == 0.0) return 0.0;
        const double radicand = 10000000.0 / denominator;
        if (!(radicand >= 0.0) || !std::isfinite(radicand)) return 0.0;
        raw = std::sqrt(radicand) * 78643200.0 * 1e-7;
        break;
    }
    case 6:
        raw = double(value) * 78643200.0 * 1e-7;
        break;
    default:
        raw = double(divisor) * (double(value) - offset);
        break;
    }
    // A non-finite result gives 0; rounding is half away from zero, so 2.5 gives 3 and -2.5 gives
    // -3.
    return std::isfinite(raw) ? std::round(raw) : 0.0;
}
