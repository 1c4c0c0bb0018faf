/*
 * Tests the helpers over a channel's configuration record: the scaling divisor and offset for each
 * sensor type and the record corrections made while computing them, the per-type defaults, the
 * repair of the options block, sign options, and the record's text. Records are filled through raw
 * byte offsets with typed setters, with the sensor type at byte 10. Each case therefore states the
 * layout it relies on, so a wrong named offset in the code would show.
 */
#include "datastore/channels/ChannelConfig.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Records are laid out through raw offsets so a wrong named offset in the code shows.
ChannelConfig Record(int8_t type, const std::function<void(ChannelConfig&)>& fill)
{
    // Stores the sensor type at byte 10 before the case's own fields, since every layout is chosen
    // by it.
    ChannelConfig c;
    c.SetI8(10, type);
    fill(c);
    return c;
}

// One scaling case: the record, the units system passed in, and the divisor and offset expected
// from it.
struct ScalingCase {
    const char* name;
    ChannelConfig record;
    int unitsSystem;
    float divisor;
    float offset;
};

TEST(ChannelScaling, EverySensorTypeGivesItsDivisorAndOffset)
{
    const ScalingCase cases[] = {
        {"type 0 factor and offset", Record(0, [](ChannelConfig& c) { c.SetF32(12, 0.5f); c.SetF32(16, 2.0f); }), 0, 2.0f, 2.0f},
        {"type 0 factor 0 counts as 1", Record(0, [](ChannelConfig& c) { c.SetF32(16, 3.0f); }), 0, 1.0f, 3.0f},
        {"type 0 with calibration", Record(0, [](ChannelConfig& c) {
             c.SetF32(12, 0.5f); c.SetF32(16, 2.0f); c.SetU8(0, 1); c.SetF32(2, 2.0f); c.SetF32(6, 1.0f); }),
         0, 4.0f, 1.75f},
        {"type 2", Record(2, [](ChannelConfig& c) { c.SetF32(12, 0.1f); c.SetF32(16, -5.0f); }), 0, 10.0f, -5.0f},
        {"type 5 as stored, no calibration",
         Record(5, [](ChannelConfig& c) { c.SetF32(12, 0.25f); c.SetF32(16, 3.0f); c.SetU8(0, 1); c.SetF32(2, 9.0f); }),
         0, 0.25f, 3.0f},
        {"type 5 factor 0 stays 0", Record(5, [](ChannelConfig& c) {}), 0, 0.0f, 0.0f},
        {"type 6 inverted, no calibration",
         Record(6, [](ChannelConfig& c) { c.SetF32(12, 0.5f); c.SetF32(16, 1.0f); c.SetU8(0, 1); c.SetF32(2, 9.0f); }),
         0, 2.0f, 1.0f},
        {"type 1 millimetres", Record(1, [](ChannelConfig& c) {
             c.SetF32(14, 100.0f); c.SetF32(30, 17.0f); c.SetF32(34, 1.0f); }),
         0, 0.15340235f, 0.0f},
        {"type 1 H of 0 counts as 1", Record(1, [](ChannelConfig& c) { c.SetF32(14, 100.0f); c.SetF32(30, 17.0f); }),
         0, 0.15340235f, 0.0f},
        {"type 1 inches, US gallons", Record(1, [](ChannelConfig& c) {
             c.SetU8(12, 1); c.SetF32(14, 4.0f); c.SetF32(18, 0.1f); c.SetF32(22, 5.0f); c.SetF32(26, 0.1f);
             c.SetF32(30, 10.0f); c.SetF32(34, 2.0f); }),
         1, 0.07253619f, 0.0f},
        {"type 1 inches, imperial gallons", Record(1, [](ChannelConfig& c) {
             c.SetU8(12, 1); c.SetF32(14, 4.0f); c.SetF32(18, 0.1f); c.SetF32(22, 5.0f); c.SetF32(26, 0.1f);
             c.SetF32(30, 10.0f); c.SetF32(34, 2.0f); }),
         2, 0.06039883f, 0.0f},
        {"type 3 with zero point", Record(3, [](ChannelConfig& c) {
             c.SetF32(12, 1600.0f); c.SetI32(58, 1); c.SetU8(62, 1); c.SetF32(68, 100.0f); }),
         0, 1.0f / 0.9375f, -275.0f},
        {"type 3 with zero point and calibration", Record(3, [](ChannelConfig& c) {
             c.SetF32(12, 1600.0f); c.SetI32(58, 1); c.SetU8(62, 1); c.SetF32(68, 100.0f);
             c.SetF32(2, 2.0f); c.SetF32(6, 5.0f); }),
         0, 2.0f / 0.9375f, -277.34375f},
        {"type 3 unrepaired ignores the zero point", Record(3, [](ChannelConfig& c) {
             c.SetF32(12, 1600.0f); c.SetU8(62, 1); c.SetF32(68, 100.0f); }),
         0, 1.0f, -400.0f},
        {"type 4 divisor 2000 with zero point", Record(4, [](ChannelConfig& c) {
             c.SetF32(12, 2000.0f); c.SetI32(58, 1); c.SetU8(62, 1); c.SetF32(68, 200.0f); }),
         0, 1.0f / 0.9f, 200.0f},
        {"type 4 divisor 1000 without zero switch", Record(4, [](ChannelConfig& c) {
             c.SetF32(12, 2000.0f); c.SetI32(58, 1); c.SetU8(66, 1); c.SetF32(68, 200.0f); }),
         0, 0.5f, 0.0f},
        {"type 7", Record(7, [](ChannelConfig& c) { c.SetF32(12, 5.0f); }), 0, 1.0f, 0.0f},
        {"negative type with calibration", Record(-3, [](ChannelConfig& c) {
             c.SetU8(0, 1); c.SetF32(2, 4.0f); c.SetF32(6, 2.0f); }),
         0, 4.0f, -0.5f},
    };
    for (const ScalingCase& test : cases) {
        SCOPED_TRACE(test.name);
        ChannelConfig record = test.record;
        float divisor = -1, offset = -1;
        ComputeChannelScaling(record, divisor, offset, test.unitsSystem);
        // The tolerance is relative for the divisor, because the pipe cases give small divisors.
        EXPECT_NEAR(divisor, test.divisor, std::abs(test.divisor) * 1e-5);
        EXPECT_NEAR(offset, test.offset, 1e-4);
    }
}

// ComputeChannelScaling also writes to the record, so these checks read it back after the call.
TEST(ChannelScaling, CorrectsTheRecordWhereTheFormulaSaysSo)
{
    float divisor, offset;

    ChannelConfig type0 = Record(0, [](ChannelConfig& c) { c.SetU8(0, 1); });
    ComputeChannelScaling(type0, divisor, offset, 0);
    EXPECT_EQ(type0.F32(12), 1.0f);
    // A zero factor is stored as 1, and with the switch on a zero calibration gain becomes 1 as
    // well.
    EXPECT_EQ(type0.F32(2), 1.0f);  // calibration gain of 0 with the switch on

    ChannelConfig type1 = Record(1, [](ChannelConfig& c) { c.SetF32(14, 10.0f); });
    ComputeChannelScaling(type1, divisor, offset, 0);
    EXPECT_EQ(type1.F32(34), 1.0f);

    ChannelConfig type6 = Record(6, [](ChannelConfig& c) { c.SetU8(0, 1); });
    ComputeChannelScaling(type6, divisor, offset, 0);
    // Type 6 has its calibration switch turned off, which matches its scaling ignoring
    // calibration.
    EXPECT_EQ(type6.U8(0), 0);

    ChannelConfig type4 = Record(4, [](ChannelConfig& c) { c.SetF32(12, 2000.0f); });
    ComputeChannelScaling(type4, divisor, offset, 0);
    EXPECT_EQ(type4.U8(0), 1);

    ChannelConfig type9 = Record(9, [](ChannelConfig& c) { c.SetF32(12, 0.0f); });
    const ChannelConfig before = type9;
    ComputeChannelScaling(type9, divisor, offset, 0);
    // Type 9 with a zero factor leaves every byte as it was.
    EXPECT_EQ(type9, before);
}

TEST(ChannelRecordDefaults, SetEachTypesFieldsAndARepairedMarker)
{
    ChannelConfig pipe;
    pipe.SetU8(88, 7);
    pipe.SetI32(80, 1);
    // Type 1 gets its switch on, the byte at 12 cleared, the pipe floats at 1 and 17 at 30, and
    // the repair then runs on the record.
    SetChannelRecordDefaults(pipe, 1);
    EXPECT_EQ(pipe.I8(10), 1);
    EXPECT_EQ(pipe.U8(0), 1);
    EXPECT_EQ(pipe.U8(12), 0);
    for (size_t at : {14, 18, 22, 26, 34}) EXPECT_EQ(pipe.F32(at), 1.0f) << at;
    EXPECT_EQ(pipe.F32(30), 17.0f);
    EXPECT_EQ(pipe.I32(80), 1);
    EXPECT_EQ(pipe.U8(88), 0);  // the cleared marker made the repair reset the options

    ChannelConfig type2;
    SetChannelRecordDefaults(type2, 2);
    EXPECT_EQ(type2.I8(10), 2);
    EXPECT_EQ(type2.F32(12), 0.1f);
    EXPECT_EQ(type2.I32(62), 1);

    // Both range types clear the zero point at 68 and the byte at 66, turn the switch at 62 on and
    // mark the record at 58, differing only in the range at 12.
    for (int type : {3, 4}) {
        ChannelConfig range;
        range.SetF32(68, 55.0f);
        range.SetU8(66, 1);
        SetChannelRecordDefaults(range, type);
        EXPECT_EQ(range.I8(10), type);
        EXPECT_EQ(range.F32(12), type == 3 ? 1600.0f : 2000.0f);
        EXPECT_EQ(range.F32(68), 0.0f);
        EXPECT_EQ(range.U8(66), 0);
        EXPECT_EQ(range.U8(62), 1);
        EXPECT_EQ(range.I32(58), 1);
    }

    ChannelConfig type6;
    type6.SetChannelText("old");
    SetChannelRecordDefaults(type6, 6);
    EXPECT_EQ(type6.I8(10), 6);
    EXPECT_EQ(type6.F32(12), 1.0f);
    // The type 6 defaults clear an existing channel text.
    EXPECT_EQ(type6.ChannelText(), "");

    ChannelConfig other;
    SetChannelRecordDefaults(other, 12);
    // An unknown type is stored as type 0, with factor 1 and the switch on.
    EXPECT_EQ(other.I8(10), 0);
    EXPECT_EQ(other.F32(12), 1.0f);
    EXPECT_EQ(other.U8(0), 1);
}

// Each layout keeps its marker, sign byte and options in its own place: pipe at 80 and 89, range
// at 58 and 67, and factor at 62 and 71, which type 7 uses too. A marker other than 1 or a sign
// above 4 resets the marker to 1 and zeroes the sign and the option byte.
TEST(ChannelRecordRepair, ClearsOptionsOnlyWhenMarkerOrSignOptionIsBad)
{
    struct Case {
        const char* name;
        int8_t type;
        size_t marker, sign, option;
        int32_t markerValue;
        uint8_t signValue;
        bool cleared;
    };
    const Case cases[] = {
        {"pipe valid", 1, 80, 89, 84, 1, 4, false},
        {"pipe unmarked", 1, 80, 89, 84, 0, 2, true},
        {"pipe sign 5", 1, 80, 89, 78, 1, 5, true},
        {"range valid", 3, 58, 67, 63, 1, 3, false},
        {"range unmarked", 4, 58, 67, 56, 2, 1, true},
        {"factor valid", 0, 62, 71, 66, 1, 1, false},
        {"factor sign 9", 5, 62, 71, 70, 1, 9, true},
        {"factor layout for type 7", 7, 62, 71, 60, 0, 0, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ChannelConfig c;
        c.SetI8(10, test.type);
        c.SetU8(62, 1);  // a range record's zero switch, so only the options matter there
        c.SetI32(test.marker, test.markerValue);
        c.SetU8(test.sign, test.signValue);
        c.SetU8(test.option, 0xAA);
        RepairChannelRecord(c);
        EXPECT_EQ(c.I32(test.marker), test.cleared ? 1 : test.markerValue);
        EXPECT_EQ(c.U8(test.option), test.cleared ? 0 : 0xAA);
        EXPECT_EQ(c.U8(test.sign), test.cleared ? 0 : test.signValue);
    }
}

// Repair turns a range record's zero switch on and zeroes its zero point even when the options are
// kept.
TEST(ChannelRecordRepair, RangeZeroSwitchIsForcedOnAndClearsTheZeroPoint)
{
    ChannelConfig c;
    c.SetI8(10, 3);
    c.SetI32(58, 1);
    c.SetU8(67, 2);
    c.SetU8(62, 0);
    c.SetF32(68, 12.5f);
    c.SetU8(66, 1);
    RepairChannelRecord(c);
    EXPECT_EQ(c.U8(62), 1);
    EXPECT_EQ(c.F32(68), 0.0f);
    EXPECT_EQ(c.U8(66), 1);  // options stay when marker and sign are good
    EXPECT_EQ(c.U8(67), 2);
}

// The sign option is read from 89 for type 1, from 67 for types 3 and 4, and from 71 for types 0,
// 2, 5 and 6; type 7, a negative type and a null record give 0.
TEST(ChannelSignOption, ReadFromEachLayoutAndApplied)
{
    ChannelConfig c;
    c.SetU8(89, 1);
    c.SetU8(67, 2);
    c.SetU8(71, 3);
    const std::pair<int8_t, uint8_t> expected[] = {{0, 3}, {1, 1}, {2, 3}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 0}, {-1, 0}};
    for (auto [type, option] : expected) {
        c.SetI8(10, type);
        EXPECT_EQ(GetChannelSignOption(&c), option) << int(type);
    }
    EXPECT_EQ(GetChannelSignOption(nullptr), 0);

    // Option 1 makes negatives 0, option 2 makes positives 0, option 3 turns negatives positive,
    // and option 4 turns positives negative; option 0 changes nothing and adds no suffix.
    const struct { uint8_t option; float in, out; const char* suffix; } cases[] = {
        {0, -2.0f, -2.0f, ""},
        {1, -2.0f, 0.0f, " (-ve to 0)"}, {1, 2.0f, 2.0f, " (-ve to 0)"},
        {2, 2.0f, 0.0f, " (+ve to 0)"}, {2, -2.0f, -2.0f, " (+ve to 0)"},
        {3, -2.0f, 2.0f, " (-ve to +ve)"}, {3, 2.0f, 2.0f, " (-ve to +ve)"},
        {4, 2.0f, -2.0f, " (+ve to -ve)"}, {4, -2.0f, -2.0f, " (+ve to -ve)"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(ApplySignOption(test.in, test.option), test.out) << int(test.option);
        EXPECT_STREQ(SignOptionSuffix(test.option), test.suffix);
    }
}

TEST(ChannelRecordText, StandsAtTheLayoutsOffsetAndStopsAtTheField)
{
    ChannelConfig c;
    // The text starts at 38 for type 1, at 16 for types 3 and 4, and at 20 for types 0 and 6.
    const std::pair<int8_t, size_t> offsets[] = {{1, 38}, {3, 16}, {4, 16}, {0, 20}, {6, 20}};
    for (auto [type, at] : offsets) {
        c = ChannelConfig();
        c.SetI8(10, type);
        std::memcpy(c.data() + at, "Flow in", 8);
        EXPECT_EQ(GetChannelRecordText(c), "Flow in") << int(type);
    }
    c = ChannelConfig();
    std::memset(c.data() + 20, 'x', 70);  // no NUL anywhere up to the end
    // Without a NUL the text stops at 40 characters, the field's length.
    EXPECT_EQ(GetChannelRecordText(c), std::string(40, 'x'));
}

}  // namespace
