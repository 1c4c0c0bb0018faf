#pragma once
// Measurement units: the conversion between a stored engineering value and the value shown
// in a chosen unit, the unit categories, the units text files of the three units systems and
// the user category files "S%04d001.SOR" beside them.
#include <cstdint>
#include <string>

#include "datastore/records/LittleEndian.h"

// Stored value to shown value in a unit, and back. UnscaleValue does not guard the factor:
// units with a factor of 0 are refused where units are read.
inline float ScaleValue(float x, float factor, float offset) { return x * factor + offset; }
inline float UnscaleValue(float y, float factor, float offset) { return (y - offset) / factor; }

// The built-in unit categories 1 to 28; user-defined categories are 101 to 9998.
enum UnitCategory : int16_t {
    categoryPressure = 1,
    categoryFlow = 2,
    categoryLevel = 3,
    categoryTemperature = 4,
    categoryVelocity = 5,
    categoryDepth = 6,
    categoryConductivity = 7,
    categoryTurbidity = 8,
    categoryRainfall = 9,
    categoryVoltage = 10,
    categoryCurrent = 11,
    categoryChlorine = 12,
    categoryPh = 13,
    categoryDissolvedOxygen = 14,
    categoryNoise = 15,
    categoryCounts = 16,
    categoryPercentage = 17,
    categoryTime = 18,
    categoryFrequency = 19,
    categoryPower = 20,
    categoryEnergy = 21,
    categoryDistance = 22,
    categoryVolume = 23,
    categoryValue = 24,
    categoryStatus = 25,
    categoryFlowRate = 26,
    categoryHead = 27,
    categoryLeakage = 28,
};
constexpr int kFirstBuiltInCategory = 1;
constexpr int kLastBuiltInCategory = 28;
constexpr int kFirstUserCategory = 101;
constexpr int kLastUserCategory = 9998;

// Records of the user category files (type 6).
constexpr uint8_t kUnitRecordType = 6;
constexpr uint8_t kCategoryNameTag = 128;
constexpr uint8_t kUserUnitTag = 129;
constexpr uint8_t kChosenUnitTag = 130;
constexpr uint8_t kFillRuleTag = 131;

// 6/128: a category's name (30 bytes) and, in a channel header, its i16 code at 30.
class CWordTable;

class UnitCategoryRecord : public ByteRecord<32> {
public:
    static constexpr size_t kName = 0;
    static constexpr size_t kNameWidth = 30;
    static constexpr size_t kCode = 30;
    std::string Name() const { return Text(kName, kNameWidth); }
    void SetName(const std::string& name) { SetText(kName, kNameWidth, name); }
    int16_t Code() const { return I16(kCode); }
    void SetCode(int16_t code) { SetI16(kCode, code); }
};

// 6/129 and 6/130: a unit's name (30 bytes), f32 factor at 30, f32 offset at 34.
class UnitRecord : public ByteRecord<38> {
public:
    static constexpr size_t kName = 0;
    static constexpr size_t kNameWidth = 30;
    static constexpr size_t kFactor = 30;
    static constexpr size_t kOffset = 34;
    std::string Name() const { return Text(kName, kNameWidth); }
    void SetName(const std::string& name) { SetText(kName, kNameWidth, name); }
    float Factor() const { return F32(kFactor); }
    void SetFactor(float factor) { SetF32(kFactor, factor); }
    float Offset() const { return F32(kOffset); }
    void SetOffset(float offset) { SetF32(kOffset, offset); }
};

// 6/131: the category's rule for filling missing samples; the last 64 bytes are kept as stored.
class UnitFillRule : public ByteRecord<70> {
public:
    static constexpr size_t kFillSwitch = 0;
    static constexpr size_t kFillValue = 2;
    int16_t FillSwitch() const { return I16(kFillSwitch); }
    float FillValue() const { return F32(kFillValue); }
};

// The units text files of the three units systems in one units folder.
class CUnitFilePaths {
public:
    explicit CUnitFilePaths(const std::string& unitsFolder);
    // US gallons for 1, imperial gallons for 2, litres for any other value.
    const std::string& GetPath(int unitsSystem) const;

private:
    std::string litres_;
    std::string usGallons_;
    std::string imperialGallons_;
};

// The folder that holds a units text file (and the user category files beside it).
std::string UnitsFolderOf(const std::string& unitsFilePath);
// "S%04d001.SOR" in the units folder; empty for codes outside 0 to 9999.
std::string UserCategoryFilePath(const std::string& unitsFolder, int code);

// A factor text as the units files write it: a decimal comma counts as a point, trailing
// zeros after a point are cut, a text without a point is an integer. Changes the text.
double ParseUnitNumber(std::string& text);

// The word that names a built-in category (or word 86 for codes that name none); 0 for a
// user-defined code above 100, whose name stands in its user category file.
int UnitCategoryWord(int code);
// The name of a category: its word, or the 6/128 name (at most 29 characters) in a user
// category's file, or word 86 when that file holds none.
std::string GetUnitName(const CWordTable& words, int code, const std::string& unitsFolder);

// The unit to use for a category: the chosen unit (6/130) of its user category file when the
// units text file or a user unit still defines it, else the category's first unit in the
// units text file. The fill rule (6/131) comes back unchanged, zeroed when absent.
void ReadUnitConversion(int code, const std::string& unitsFilePath, UnitRecord& unit, UnitFillRule& extra);
// The fill rule alone, as ReadUnitConversion gives it, without reading the units text file.
void ReadUnitFillRule(int code, const std::string& unitsFilePath, UnitFillRule& extra);
