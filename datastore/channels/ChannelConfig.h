#pragma once
// The 90-byte channel configuration record: what kind of sensor feeds a channel and how its
// raw counts become engineering values. Bytes 0 to 11 are common; from byte 12 on the layout
// depends on the sensor type.
#include <cstdint>
#include <string>
#include <string_view>

#include "datastore/records/LittleEndian.h"

class ChannelConfig : public ByteRecord<90> {
public:
    // Common fields.
    static constexpr size_t kCalibrationSwitch = 0;
    static constexpr size_t kCalibrationGain = 2;
    static constexpr size_t kCalibrationOffset = 6;
    static constexpr size_t kSensorType = 10;

    // Sensor type 1: pipe flow from pipe dimensions.
    struct Pipe {
        static constexpr size_t kInches = 12;
        static constexpr size_t kDiameter = 14;     // D
        static constexpr size_t kDimensionE = 18;   // E
        static constexpr size_t kPercentF = 22;     // F
        static constexpr size_t kFactorG = 26;      // G
        static constexpr size_t kPercentL = 30;     // L
        static constexpr size_t kDivisorH = 34;     // H
        static constexpr size_t kText = 38;
        static constexpr size_t kMarker = 80;
        static constexpr size_t kSignOption = 89;
    };
    // Sensor types 3 and 4: range-scaled sensors.
    struct Range {
        static constexpr size_t kRange = 12;        // Q
        static constexpr size_t kText = 16;
        static constexpr size_t kMarker = 58;
        static constexpr size_t kZeroSwitch = 62;
        static constexpr size_t kFlags = 66;        // bit 0: divisor 1000 for type 4
        static constexpr size_t kSignOption = 67;
        static constexpr size_t kZeroPoint = 68;    // R
    };
    // Sensor types 0, 2, 5, 6 and any other: stored factor and offset.
    struct Factor {
        static constexpr size_t kFactor = 12;
        static constexpr size_t kOffset = 16;
        static constexpr size_t kText = 20;
        static constexpr size_t kMarker = 62;
        static constexpr size_t kSignOption = 71;
    };
    static constexpr size_t kTextWidth = 40;

    enum class Layout { Pipe, Range, Factor };
    static Layout LayoutOf(int sensorType);
    Layout GetLayout() const { return LayoutOf(SensorType()); }

    int8_t SensorType() const { return I8(kSensorType); }
    void SetSensorType(int8_t type) { SetI8(kSensorType, type); }

    size_t TextOffset() const;
    size_t MarkerOffset() const;
    size_t SignOptionOffset() const;

    std::string ChannelText() const { return Text(TextOffset(), kTextWidth); }
    void SetChannelText(std::string_view text) { SetText(TextOffset(), kTextWidth, text); }
    bool IsRepaired() const { return I32(MarkerOffset()) == 1; }
};
static_assert(sizeof(ChannelConfig) == 90);

// The channel text, cut at its NUL or at the field's end.
std::string GetChannelRecordText(const ChannelConfig& config);
// The stored sign option of the record's layout; 0 for a null record and for types outside 0 to 6.
uint8_t GetChannelSignOption(const ChannelConfig* config);

void SetChannelRecordDefaults(ChannelConfig& config, int sensorType);
void RepairChannelRecord(ChannelConfig& config);

// The pair with which raw counts become engineering values: value = raw / divisor + offset
// (sensor types 5 and 6 use the pair in their own formulas). May correct fields of the record.
// The units system (0 litres, 1 US gallons, 2 imperial gallons) scales pipe flows.
void ComputeChannelScaling(ChannelConfig& config, float& divisor, float& offset, int unitsSystem);

// Sign options 0 to 4 applied to an engineering value, and the legend suffix of each.
enum SignOption : uint8_t {
    signNone = 0,
    signNegativeToZero = 1,
    signPositiveToZero = 2,
    signNegativeToPositive = 3,
    signPositiveToNegative = 4,
};
float ApplySignOption(float value, uint8_t option);
const char* SignOptionSuffix(uint8_t option);
