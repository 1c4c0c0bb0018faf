/*
 * Builds the default location record, copies channel set-ups in and out of it as fixed blocks, and
 * turns site codes into zone-folder and site-file paths under a data folder. Code parts are
 * right-aligned with '_' into the configured widths and checked by IsSafeCode before they join a
 * path. MakeSiteFilePath builds on MakeSiteFolder, and FindNewestHeaderNumber uses that path to
 * search a site's header files by a wildcard name.
 */
#include "datastore/locations/LocationRecord.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"

namespace {

constexpr int32_t kDay = 86400;

// `text` right-aligned in a field of `width` characters padded with '_'; a longer text keeps
// its first characters.
std::string RightAligned(const std::string& text, int width)
{
    // A negative width counts as 0, so the result is then empty. Example: "AB" in width 4 gives
    // "__AB", and "ABCDE" in width 4 gives "ABCD".
    if (width < 0) width = 0;
    if (text.size() >= size_t(width)) return text.substr(0, size_t(width));
    return std::string(size_t(width) - text.size(), '_') + text;
}

}  // namespace

ChannelConfig LocationRecord::GetChannelConfig(int n) const
{
    ChannelConfig config;
    std::memcpy(config.data(), ChannelConfigBytes(n), config.size());
    return config;
}

void LocationRecord::SetChannelConfig(int n, const ChannelConfig& config)
{
    std::memcpy(ChannelConfigBytes(n), config.data(), config.size());
}

ChannelConfig DefaultLocationChannelConfig(bool firstChannel)
{
    ChannelConfig config;
    config.SetU8(ChannelConfig::kCalibrationSwitch, 1);
    config.SetF32(ChannelConfig::kCalibrationGain, 1.0f);
    config.SetSensorType(firstChannel ? 2 : 0);
    config.SetF32(ChannelConfig::Factor::kFactor, firstChannel ? 0.1f : 1.0f);
    config.SetI32(ChannelConfig::Factor::kMarker, 1);
    return config;
}

int32_t NextMidnightAfter(int32_t seconds)
{
    // Floor division, so a time before zero falls into the day below it. -1 gives day -1 and
    // result 0. A time on a midnight moves on a whole day: 0 gives 86400, and 86400 gives 172800.
    int64_t day = seconds >= 0 ? seconds / kDay : (int64_t(seconds) - kDay + 1) / kDay;
    return int32_t((day + 1) * kDay);
}

void SetDefaultLocationRecord(LocationRecord& record, const LocationDefaults& defaults)
{
    using R = LocationRecord;
    // Every field not set below keeps what a fresh LocationRecord holds.
    record = LocationRecord();
    record.SetU8(R::kLoggerType, defaults.loggerType);
    record.SetText(R::kSiteCode, 8, "       ");
    record.SetU8(R::kLoggerSlot, defaults.loggerSlot);
    record.SetU8(R::kSlotMode, 1);
    record.SetI32(R::kDivisorCount1, 1);
    record.SetI32(R::kDivisorCount2, 1);
    record.SetF32(R::kLengthDivisor, 1.0f);
    record.SetI32(R::kNextMidnight, defaults.nextMidnight);
    record.SetI32(R::kPeriod, kDay);
    // Each of the sixteen channels gets switch 1, the default set-up, a category named from the
    // defaults with code 1 for channel 0 and 2 for the rest, and a user-unit factor of 1.0 at byte
    // 30 of its 38-byte unit block.
    for (int n = 0; n < R::kChannels; ++n) {
        record.SetU8(R::kChannelSwitches + size_t(n), 1);
        record.SetChannelConfig(n, DefaultLocationChannelConfig(n == 0));
        size_t category = R::kCategories + R::kCategorySize * size_t(n);
        record.SetText(category, 30, n == 0 ? defaults.firstCategoryName : defaults.otherCategoryName);
        record.SetI16(category + 30, n == 0 ? 1 : 2);
        record.SetF32(R::kUserUnits + R::kUserUnitSize * size_t(n) + 30, 1.0f);
    }
    record.SetText(R::kText, 20, defaults.text);
    record.SetI32(R::kDisplayTime1, 7200);
    record.SetI32(R::kDisplayTime2, 10800);
    record.SetI16(R::kCount1, 1);
    record.SetI16(R::kCount2, 1);
    record.SetU8(R::kExportLetters, defaults.exportLetter1);
    record.SetU8(R::kExportLetters + 1, defaults.exportLetter2);
    record.SetI32(R::kPeriod2, kDay);
    record.SetI32(R::kCount3, 7);
    for (size_t i = 0; i < 3; ++i) record.SetU8(R::kZeroDigits + i, '0');
    record.SetF32(R::kPipeDiameter, 100.0f);
    record.SetU8(R::kTwoDigits, '0');
    record.SetU8(R::kTwoDigits + 1, '1');
}

bool IsSafeCode(const std::string& code, size_t maxLength)
{
    return code.size() <= maxLength && code.find_first_of("/\\") == std::string::npos &&
           code.find("..") == std::string::npos && code.find('\0') == std::string::npos;
}

bool MakeSiteFolder(const std::string& folder, std::string& code, std::string& path, const SiteCodeWidths& widths)
{
    path.clear();
    // With width 4, code "12" becomes "__12", is written back so, and gives folder + "/R__12___".
    // A longer code is cut for the path but left as it was. With width 1 above 7 every code fails,
    // since the padded part is longer than seven.
    std::string firstPart = RightAligned(code, widths.width1);
    if (!IsSafeCode(firstPart, 7)) return false;
    if (code.size() < firstPart.size()) code = firstPart;
    path = folder + "/R" + firstPart + std::string(7 - firstPart.size(), '_');
    return true;
}

bool MakeSiteFilePath(const std::string& folder, std::string* firstPart, std::string& secondPart,
                      const std::string& codeOrFileName, std::string& path, const SiteCodeWidths& widths)
{
    std::string zoneFolder;
    if (firstPart) {
        if (!MakeSiteFolder(folder, *firstPart, zoneFolder, widths)) return false;
        std::string second = RightAligned(secondPart, widths.width2);
        if (!IsSafeCode(second, 7)) {
            path.clear();
            return false;
        }
        if (secondPart.size() < second.size()) secondPart = second;
        // With widths 4 and 3 and parts "12" and "5", the path is folder + "/R__12___/R__12__5".
        path = zoneFolder + "/R" + RightAligned(*firstPart, widths.width1) + second;
        return true;
    }
    // Only the first seven characters choose the zone folder, and MakeSiteFolder keeps width 1 of
    // them. With width 4, "ABCD123" gives folder + "/RABCD___/RABCD123".
    std::string zoneCode = codeOrFileName.substr(0, 7);
    if (!IsSafeCode(codeOrFileName, 250) || !MakeSiteFolder(folder, zoneCode, zoneFolder, widths)) {
        path.clear();
        return false;
    }
    path = zoneFolder + "/R" + codeOrFileName;
    return true;
}

int32_t RoundToInt(float value)
{
    // NaN gives 0, and values past the int32 range, infinities included, clamp to its ends.
    // std::round takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    if (std::isnan(value)) return 0;
    double rounded = std::round(double(value));
    if (rounded >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (rounded <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int32_t(rounded);
}

int FindNewestHeaderNumber(const std::string& dataFolder, const std::string& siteCode, uint8_t channel,
                           std::string& path, char kindLetter, const SiteCodeWidths& widths,
                           std::vector<std::string>* found)
{
    std::string siteFolder, unused;
    // On failure the path and the list are emptied before -1 is returned.
    if (!MakeSiteFilePath(dataFolder, nullptr, unused, siteCode, siteFolder, widths)) {
        path.clear();
        if (found) found->clear();
        return -1;
    }
    char name[32];
    if (channel & 0x80)
        std::snprintf(name, sizeof name, "%c????001.??H", kindLetter);
    else
        std::snprintf(name, sizeof name, "%c????001.%02dH", kindLetter, channel + 1);
    path = siteFolder + "/" + name;
    int newest = -1;
    std::vector<std::string> headers = FindFiles(path);
    for (const std::string& header : headers) {
        int number = ParseFileNumber(header);
        if (number > newest) newest = number;
    }
    if (found) *found = std::move(headers);
    if (newest >= 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04d", newest % 10000);
        // The four '?' start eleven characters from the end of the path, right after the kind
        // letter. The number is cut to four digits, so 37 gives "0037".
        path.replace(path.size() - 11, 4, digits);
    }
    return newest;
}
