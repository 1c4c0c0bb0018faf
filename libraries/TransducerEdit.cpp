/*
 * Helpers shared by the transducer dialog and library. They map sensor types and sign options to
 * caption words (-1 outside the valid range), give each record layout a fixed table of its number
 * fields and change a channel's sensor type while keeping what the user set. They also read and
 * write the four alarms in the display record and list the unit categories on offer.
 */
#include "libraries/TransducerEdit.h"

#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"

namespace {

constexpr int kFirstSensorTypeWord = 641;
constexpr int kFirstSignOptionWord = 662;
constexpr int kFactorWord = 659;
constexpr int kOffsetWord = 660;

}  // namespace

// For example, type 2 gives word 643, and type 7 gives -1.
int SensorTypeWord(int type) { return type >= 0 && type < kSensorTypeCount ? kFirstSensorTypeWord + type : -1; }

int SignOptionWord(int option) { return option >= 0 && option < kSignOptionCount ? kFirstSignOptionWord + option : -1; }

const std::vector<TransducerNumberField>& LayoutNumberFields(ChannelConfig::Layout layout)
{
    using P = ChannelConfig::Pipe;
    using R = ChannelConfig::Range;
    using F = ChannelConfig::Factor;
    // Static tables are built on first use and returned by reference, so callers may keep the
    // reference.
    static const std::vector<TransducerNumberField> pipe = {{649, P::kDiameter}, {650, P::kDimensionE},
                                                            {651, P::kPercentF}, {652, P::kFactorG},
                                                            {653, P::kPercentL}, {654, P::kDivisorH}};
    static const std::vector<TransducerNumberField> range = {{656, R::kRange}, {657, R::kZeroPoint}};
    static const std::vector<TransducerNumberField> factor = {{kFactorWord, F::kFactor}, {kOffsetWord, F::kOffset}};
    switch (layout) {
    case ChannelConfig::Layout::Pipe: return pipe;
    case ChannelConfig::Layout::Range: return range;
    // Factor and any layout value not named above share the factor table.
    default: return factor;
    }
}

void ChangeSensorType(ChannelConfig& config, int type)
{
    // These are saved first because SetChannelRecordDefaults overwrites the whole record.
    const std::string text = config.ChannelText();
    // The sign byte is trusted only in a repaired record; otherwise it counts as 0.
    const uint8_t sign = config.IsRepaired() ? config.U8(config.SignOptionOffset()) : 0;
    const uint8_t calibrate = config.U8(ChannelConfig::kCalibrationSwitch);
    const float gain = config.F32(ChannelConfig::kCalibrationGain);
    const float offset = config.F32(ChannelConfig::kCalibrationOffset);
    SetChannelRecordDefaults(config, type);
    config.SetChannelText(text);
    // Signs above 4, the last of the five options, become 0; for example, a stored 9 is written as
    // 0.
    config.SetU8(config.SignOptionOffset(), sign <= 4 ? sign : 0);
    config.SetU8(ChannelConfig::kCalibrationSwitch, calibrate);
    config.SetF32(ChannelConfig::kCalibrationGain, gain);
    config.SetF32(ChannelConfig::kCalibrationOffset, offset);
}

// There is one on-byte per alarm, at 276 to 279.
bool AlarmOn(const DisplayRecord& display, int alarm) { return display.U8(kAlarmOnOffset + size_t(alarm)) != 0; }

// Levels are 4-byte floats from 280, so alarm 2's level is at 288.
float AlarmLevel(const DisplayRecord& display, int alarm) { return display.F32(kAlarmLevelOffset + 4 * size_t(alarm)); }

void SetAlarm(DisplayRecord& display, int alarm, bool on, float level)
{
    display.SetU8(kAlarmOnOffset + size_t(alarm), on ? 1 : 0);
    display.SetF32(kAlarmLevelOffset + 4 * size_t(alarm), level);
}

std::vector<UnitCategoryChoice> UnitCategoryChoices(const CWordTable& words, const std::string& unitsFolder)
{
    std::vector<UnitCategoryChoice> choices;
    // Built-in categories come first, so their codes lead the combo.
    for (int code = kFirstBuiltInCategory; code <= kLastBuiltInCategory; ++code)
        choices.push_back({int16_t(code), GetUnitName(words, code, unitsFolder)});
    // The category code is the file number; files whose numbers lie outside the user range are
    // skipped.
    for (const std::string& path : FindFiles(unitsFolder + "/S????001.SOR")) {
        const int code = ParseFileNumber(path);
        if (code < kFirstUserCategory || code > kLastUserCategory) continue;
        UnitCategoryRecord record;
        // Only a read returning more than 0 adds a choice. Files that cannot be read are left out
        // silently.
        if (CRecordFile().ReadRecord(path, kUnitRecordType, kCategoryNameTag, record.data(), 1, int(record.size()), false) >
            0)
            choices.push_back({int16_t(code), record.Text(UnitCategoryRecord::kName, 29)});
    }
    return choices;
}
