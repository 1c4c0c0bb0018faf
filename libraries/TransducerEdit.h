#pragma once
// What the transducer editor shows and changes: the three records of a channel, the number
// fields of each record layout, the sensor types, sign options and unit categories, and the
// four alarm levels of the display record.
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/channels/Units.h"

class CWordTable;

struct TransducerRecords {
    ChannelConfig config;
    UnitCategoryRecord category;
    DisplayRecord display;
};

// An f32 field of the channel configuration with the word that names it.
struct TransducerNumberField {
    int word;
    size_t offset;
};

constexpr int kSensorTypeCount = 7;
constexpr int kSignOptionCount = 5;
constexpr int kAlarmCount = 4;
constexpr size_t kAlarmOnOffset = 276;     // four on-bytes
constexpr size_t kAlarmLevelOffset = 280;  // four f32 levels

// The words naming sensor types 0 to 6 and sign options 0 to 4.
int SensorTypeWord(int type);
int SignOptionWord(int option);
// The f32 fields of a layout beyond the common calibration pair.
const std::vector<TransducerNumberField>& LayoutNumberFields(ChannelConfig::Layout layout);

// A new sensor type: the type's defaults, keeping the channel text, the sign option and the
// calibration the record had.
void ChangeSensorType(ChannelConfig& config, int type);

bool AlarmOn(const DisplayRecord& display, int alarm);
float AlarmLevel(const DisplayRecord& display, int alarm);
void SetAlarm(DisplayRecord& display, int alarm, bool on, float level);

struct UnitCategoryChoice {
    int16_t code;
    std::string name;  // word-table code page
};
// Built-in categories 1 to 28, then the user categories whose files stand in the units folder.
std::vector<UnitCategoryChoice> UnitCategoryChoices(const CWordTable& words, const std::string& unitsFolder);
