/*
 * Holds the tables of configuration fields and converts between a field's bytes in the system
 * settings and the text or number its editor shows. Each table is a function-local static, built
 * once on first use, so the references returned stay valid while the program runs. Reads turn
 * flags into 0 or 1, and writes invert flags, clamp numbers and copy text to a second place when
 * one is given.
 */
#include "libraries/ConfigFields.h"

#include <algorithm>

namespace {

using K = ConfigFieldKind;
using S = SystemSettings;

constexpr size_t kDefaultPeriodType = 48062;
constexpr size_t kDefaultCount = 48064;

}  // namespace

const std::vector<ConfigField>& SimpleConfigFields()
{
    // Brace order is word, kind, offset, width, choice words, minimum, maximum, inverted, second
    // place and fall-back. The first field mirrors the kept data folder into the data folder and
    // reads that folder when its own text is empty.
    static const std::vector<ConfigField> fields = {
        {452, K::folder, S::kKeptDataFolder, S::kFolderWidth, {}, 0, 0, false, S::kDataFolder, true},
        {453, K::choice, S::kUnitsSystem, 1, {454, 455, 456}},
        {457, K::flag, S::kFarsiDates},
        {458, K::flag, S::kHelpPaneShown},
        {462, K::flag, S::kStartupOption},
        {463, K::choice, S::kWindowChoice, 2, {464, 465, 466}},
        {467, K::choice, kDefaultPeriodType, 2, {520, 523, 521, 524, 522, 525, 449, 450}},
        {468, K::number, kDefaultCount, 4, {}, 1, 9999},
        {469, K::flag, S::kSummationFlag},
        {470, K::flag, S::kSiteCodeForm},
        {471, K::flag, S::kLongSiteCodeFlag},
    };
    return fields;
}

const std::vector<ConfigField>& AdvancedConfigFields()
{
    static const std::vector<ConfigField> fields = {
        {473, K::flag, S::kFtpOn},
        {474, K::text, S::kFtpHost, S::kFtpHostWidth},
        {475, K::text, S::kFtpBaseFolder, S::kFtpBaseFolderWidth},
        {476, K::text, S::kFtpSubFolder, S::kFtpSubFolderWidth},
        {477, K::text, S::kFtpUser, S::kFtpUserWidth},
        {478, K::password, S::kFtpPassword, S::kFtpPasswordWidth},
        {479, K::number, S::kFtpPort, 4, {}, 1, 65535},
        {480, K::flag, S::kFtpPassive},
        {702, K::flag, S::kFtpAllowPlain},
        {481, K::flag, S::kFtpOffline},
        {482, K::folder, S::kFunctionFolder, S::kFolderWidth},
        {483, K::folder, S::kUnitsFolder, S::kUnitsFolderWidth},
        {484, K::number, S::kFixedClockOffset, 4, {}, -86400, 86400},
        {485, K::shown, S::kLogonFolder, S::kLogonFolderWidth},
    };
    return fields;
}

const std::vector<ConfigField>& DatabasePathFields()
{
    // Copies the first simple field, mirror and fall-back included, so editing the data folder
    // alone behaves as it does in the full form.
    static const std::vector<ConfigField> fields = {SimpleConfigFields().front()};
    return fields;
}

std::string ReadFieldText(const SystemSettings& settings, const ConfigField& field)
{
    std::string text = settings.Text(field.offset, field.width);
    // Offset 0 means there is no second place, so the fall-back is tried only for a non-zero
    // offset on an enabled field, and only when the first text is empty.
    if (text.empty() && field.fallBackToAlso && field.alsoOffset) text = settings.Text(field.alsoOffset, field.width);
    return text;
}

void WriteFieldText(SystemSettings& settings, const ConfigField& field, const std::string& text)
{
    settings.SetText(field.offset, field.width, text);
    // Text goes to both places with the same width.
    if (field.alsoOffset) settings.SetText(field.alsoOffset, field.width, text);
}

int32_t ReadFieldNumber(const SystemSettings& settings, const ConfigField& field)
{
    // Width 4 reads an i32, width 2 an i16 widened with its sign, and any other width a single
    // unsigned byte.
    int32_t value = field.width == 4 ? settings.I32(field.offset)
                    : field.width == 2 ? settings.I16(field.offset)
                                       : settings.U8(field.offset);
    // Any non-zero byte counts as set. For an inverted flag a stored 0 reads as 1: (false != true)
    // gives true.
    if (field.kind == ConfigFieldKind::flag) value = (value != 0) != field.inverted ? 1 : 0;
    return value;
}

void WriteFieldNumber(SystemSettings& settings, const ConfigField& field, int32_t value)
{
    // This reverses the read, so a checked inverted flag stores 0 and reading it back gives 1
    // again.
    if (field.kind == ConfigFieldKind::flag) value = (value != 0) != field.inverted ? 1 : 0;
    // Only numbers are clamped: a port of 70000 is stored as 65535, while choice indices are
    // written as they come.
    if (field.kind == ConfigFieldKind::number) value = std::clamp(value, field.minimum, field.maximum);
    if (field.width == 4) settings.SetI32(field.offset, value);
    else if (field.width == 2) settings.SetI16(field.offset, int16_t(value));
    else settings.SetU8(field.offset, uint8_t(value));
}
