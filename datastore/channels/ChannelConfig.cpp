/*
 * Keeps the 90-byte channel record consistent with its sensor type and derives the pair that turns
 * raw counts into values. Type 1 takes the pipe layout, 3 and 4 the range layout, and every other
 * type the factor layout. The text, marker and sign-option offsets follow that layout, so the
 * sensor type must be written before any of them is used.
 */
#include "datastore/channels/ChannelConfig.h"

namespace {

void ClearBytes(ChannelConfig& config, size_t from, size_t to)
{
    for (size_t at = from; at <= to; ++at) config.SetU8(at, 0);
}

// A sign option byte above 4 makes the repair rewrite the layout's tail.
bool SignOptionValid(const ChannelConfig& config, size_t at) { return config.U8(at) <= signPositiveToNegative; }

}  // namespace

ChannelConfig::Layout ChannelConfig::LayoutOf(int sensorType)
{
    if (sensorType == 1) return Layout::Pipe;
    if (sensorType == 3 || sensorType == 4) return Layout::Range;
    return Layout::Factor;
}

size_t ChannelConfig::TextOffset() const
{
    switch (GetLayout()) {
    case Layout::Pipe: return Pipe::kText;
    case Layout::Range: return Range::kText;
    default: return Factor::kText;
    }
}

size_t ChannelConfig::MarkerOffset() const
{
    switch (GetLayout()) {
    case Layout::Pipe: return Pipe::kMarker;
    case Layout::Range: return Range::kMarker;
    default: return Factor::kMarker;
    }
}

size_t ChannelConfig::SignOptionOffset() const
{
    switch (GetLayout()) {
    case Layout::Pipe: return Pipe::kSignOption;
    case Layout::Range: return Range::kSignOption;
    default: return Factor::kSignOption;
    }
}

std::string GetChannelRecordText(const ChannelConfig& config) { return config.ChannelText(); }

uint8_t GetChannelSignOption(const ChannelConfig* config)
{
    // Gives 0, which ApplySignOption treats as no change, for a null record or a type outside 0 to
    // 6.
    if (!config) return 0;
    int type = config->SensorType();
    if (type < 0 || type > 6) return 0;
    return config->U8(config->SignOptionOffset());
}

void SetChannelRecordDefaults(ChannelConfig& config, int sensorType)
{
    using P = ChannelConfig::Pipe;
    using R = ChannelConfig::Range;
    using F = ChannelConfig::Factor;
    // Turned on for every type here; ComputeChannelScaling later clears it for types 5 and 6.
    config.SetU8(ChannelConfig::kCalibrationSwitch, 1);
    switch (sensorType) {
    case 1:
        config.SetSensorType(1);
        config.SetU8(P::kInches, 0);
        for (size_t at : {P::kDiameter, P::kDimensionE, P::kPercentF, P::kFactorG, P::kDivisorH})
            config.SetF32(at, 1.0f);
        config.SetF32(P::kPercentL, 17.0f);
        break;
    case 2:
        config.SetSensorType(2);
        config.SetF32(F::kFactor, 0.1f);
        config.SetF32(F::kOffset, 0.0f);
        break;
    case 3:
    case 4:
        config.SetSensorType(int8_t(sensorType));
        // Type 4's default of 2000 scales as (2000 - 0) / 2000 = 1, a divisor of 1, because the
        // repair below clears the flag byte and sets a zero point of 0.
        config.SetF32(R::kRange, sensorType == 3 ? 1600.0f : 2000.0f);
        break;
    case 5:
    case 6:
        config.SetSensorType(int8_t(sensorType));
        config.SetF32(F::kFactor, 1.0f);
        config.SetF32(F::kOffset, 0.0f);
        break;
    default:
        config.SetSensorType(0);
        config.SetF32(F::kFactor, 1.0f);
        config.SetF32(F::kOffset, 0.0f);
        break;
    }
    config.SetChannelText("");
    // A marker of 0 makes the repair clear the layout's tail, zeroing the sign option, and then
    // set the marker to 1.
    config.SetI32(config.MarkerOffset(), 0);
    RepairChannelRecord(config);
}

void RepairChannelRecord(ChannelConfig& config)
{
    using P = ChannelConfig::Pipe;
    using R = ChannelConfig::Range;
    using F = ChannelConfig::Factor;
    switch (config.GetLayout()) {
    case ChannelConfig::Layout::Pipe:
        // A marker of 1 with a sign option up to 4 counts as repaired. Otherwise the byte after
        // the 40-byte text (38 + 40 = 78) and bytes 84 to 89, sign option included, are zeroed.
        if (config.I32(P::kMarker) == 1 && SignOptionValid(config, P::kSignOption)) return;
        config.SetU8(78, 0);
        ClearBytes(config, 84, 89);
        config.SetI32(P::kMarker, 1);
        return;
    case ChannelConfig::Layout::Range:
        // Same rule as the pipe layout; byte 56 follows the text, and bytes 63 to 67 take the
        // flags and the sign option.
        if (config.I32(R::kMarker) != 1 || !SignOptionValid(config, R::kSignOption)) {
            config.SetU8(56, 0);
            ClearBytes(config, 63, 67);
            config.SetF32(R::kZeroPoint, 0.0f);
            config.SetI32(R::kMarker, 1);
            config.SetU8(R::kZeroSwitch, 1);
        }
        // Runs for repaired records too, so every range-layout record leaves with its zero switch
        // at 1. A switch found off is turned on and its zero point set to 0.
        if (config.U8(R::kZeroSwitch) != 1) {
            config.SetU8(R::kZeroSwitch, 1);
            config.SetF32(R::kZeroPoint, 0.0f);
        }
        return;
    case ChannelConfig::Layout::Factor:
        if (config.I32(F::kMarker) == 1 && SignOptionValid(config, F::kSignOption)) return;
        config.SetU8(60, 0);
        ClearBytes(config, 66, 71);
        config.SetI32(F::kMarker, 1);
        return;
    }
}

void ComputeChannelScaling(ChannelConfig& config, float& divisor, float& offset, int unitsSystem)
{
    using P = ChannelConfig::Pipe;
    using R = ChannelConfig::Range;
    using F = ChannelConfig::Factor;
    const int type = config.SensorType();
    // b is the value per count and a the value at count 0; the tail turns them into divisor 1 / b
    // and offset a.
    double b = 1.0;
    double a = 0.0;
    switch (type) {
    case 0:
        // Type 0 writes a zero factor back as 1. Type 2 keeps a zero factor, and the inversion
        // below takes b as 1.
        if (config.F32(F::kFactor) == 0.0f) config.SetF32(F::kFactor, 1.0f);
        b = config.F32(F::kFactor);
        a = config.F32(F::kOffset);
        break;
    case 2:
        b = config.F32(F::kFactor);
        a = config.F32(F::kOffset);
        break;
    case 5:
    case 6:
        config.SetU8(ChannelConfig::kCalibrationSwitch, 0);
        b = config.F32(F::kFactor);
        a = config.F32(F::kOffset);
        break;
    case 1: {
        const double toMillimetres = config.U8(P::kInches) ? 25.4 : 1.0;
        const double d = config.F32(P::kDiameter) * toMillimetres;
        const double e = config.F32(P::kDimensionE) * toMillimetres;
        const double p = config.F32(P::kPercentF) - config.F32(P::kFactorG) * (d * 0.5 - e);
        if (config.F32(P::kDivisorH) == 0.0f) config.SetF32(P::kDivisorH, 1.0f);
        const double h = config.F32(P::kDivisorH);
        const double l = config.F32(P::kPercentL);
        b = d * d * 3.1415926535 * 0.25 * (1.0 / h) * ((100.0 - p) * 0.01) * ((100.0 - l) * 0.01) * 0.001;
        if (unitsSystem == 1) b *= 3.7854;
        else if (unitsSystem == 2) b *= 4.54609;
        a = 0.0;
        break;
    }
    case 3: {
        config.SetU8(ChannelConfig::kCalibrationSwitch, 1);
        const bool zeroed = config.I32(R::kMarker) == 1 && config.U8(R::kZeroSwitch) == 1;
        const double zero = zeroed ? config.F32(R::kZeroPoint) : 0.0;
        const double span = config.F32(R::kRange) - zero;
        // 0.000625 is 1/1600, so a count of 400 gives the zero point and a count of 2000 gives the
        // range. A range of 1600 with a zero point of 0 gives b = 1 and a = -400, which is a
        // divisor of 1 and an offset of -400.
        b = span * 0.000625;
        a = zero - span * 0.25;
        break;
    }
    case 4: {
        config.SetU8(ChannelConfig::kCalibrationSwitch, 1);
        // Bit 0 puts full scale at 1000 counts instead of 2000.
        const double k = (config.U8(R::kFlags) & 1) ? 1.0 / 1000.0 : 1.0 / 2000.0;
        const bool zeroed = config.I32(R::kMarker) == 1 && config.U8(R::kZeroSwitch) == 1;
        if (zeroed) {
            b = (double(config.F32(R::kRange)) - config.F32(R::kZeroPoint)) * k;
            a = config.F32(R::kZeroPoint);
        } else {
            b = config.F32(R::kRange) * k;
            a = 0.0;
        }
        break;
    }
    default:
        break;
    }

    // Type 5 gets b and a uninverted and without calibration.
    if (type == 5) {
        divisor = float(b);
        offset = float(a);
        return;
    }
    double d = 1.0 / (b == 0.0 ? 1.0 : b);
    double o = a;
    if (config.U8(ChannelConfig::kCalibrationSwitch) == 1) {
        if (config.F32(ChannelConfig::kCalibrationGain) == 0.0f) config.SetF32(ChannelConfig::kCalibrationGain, 1.0f);
        d *= config.F32(ChannelConfig::kCalibrationGain);
        // Dividing by the new divisor makes value = (raw - calibration offset) / divisor + a, so
        // the calibration offset acts in counts.
        o -= config.F32(ChannelConfig::kCalibrationOffset) / d;
    }
    divisor = float(d);
    offset = float(o);
}

// NaN fails every comparison and comes back unchanged, as does any option outside 1 to 4.
float ApplySignOption(float value, uint8_t option)
{
    switch (option) {
    case signNegativeToZero: return value < 0 ? 0.0f : value;
    case signPositiveToZero: return value > 0 ? 0.0f : value;
    case signNegativeToPositive: return value < 0 ? -value : value;
    case signPositiveToNegative: return value > 0 ? -value : value;
    default: return value;
    }
}

const char* SignOptionSuffix(uint8_t option)
{
    switch (option) {
    case signNegativeToZero: return " (-ve to 0)";
    case signPositiveToZero: return " (+ve to 0)";
    case signNegativeToPositive: return " (-ve to +ve)";
    case signPositiveToNegative: return " (+ve to -ve)";
    default: return "";
    }
}
