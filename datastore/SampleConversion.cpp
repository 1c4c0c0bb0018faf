/*
 * Converts raw logger counts to engineering values and back, choosing the formula by sensor type.
 * ConvertRawSample applies the channel's sign option to repaired records. RawCountForValue takes
 * the sensor type as a bare int and applies no sign option. For types 5 and 6, both directions
 * read a zero offset as 1.
 */
#include "datastore/SampleConversion.h"

#include <cmath>

float ConvertRawSample(double raw, const ChannelConfig& config, float divisor, float offset)
{
    constexpr double kCountScale = 10000000.0 * 1.2715658e-8;
    double value;
    switch (config.SensorType()) {
    case 5: {
        // A zero offset becomes 1 so that 10000000 / (o * o) never divides by zero. A raw count of
        // 0 is read as the offset itself.
        const double o = offset == 0.0f ? 1.0 : offset;
        const double l = (raw == 0.0 ? o : raw) * kCountScale;
        value = divisor * (10000000.0 / (o * o) - 10000000.0 / (l * l));
        break;
    }
    case 6: {
        const double o = offset == 0.0f ? 1.0 : offset;
        value = (raw == 0.0 ? o : raw) * kCountScale;
        break;
    }
    default:
        // For example, raw 1200, divisor 10 and offset -5 give 1200 / 10 - 5 = 115.
        value = raw / divisor + offset;
        break;
    }
    const float v = float(value);
    return config.IsRepaired() ? ApplySignOption(v, GetChannelSignOption(&config)) : v;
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
        // The negated test also returns 0 for a NaN radicand, since every comparison with NaN is
        // false.
        if (!(radicand >= 0.0) || !std::isfinite(radicand)) return 0.0;
        raw = std::sqrt(radicand) * 78643200.0 * 1e-7;
        break;
    }
    case 6:
        raw = double(value) * 78643200.0 * 1e-7;
        break;
    default:
        // This undoes the default formula: divisor 10 and offset -5 map 115 back to 10 * (115 + 5)
        // = 1200.
        raw = double(divisor) * (double(value) - offset);
        break;
    }
    // std::round rounds halves away from zero. An infinite or NaN result becomes 0 rather than an
    // unusable count.
    return std::isfinite(raw) ? std::round(raw) : 0.0;
}
