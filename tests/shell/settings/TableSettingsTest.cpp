/*
 * Tests TableSettingsFrom and LookUpVolumeUnit. Table settings copy the currency text, date order,
 * raw-value mode and hide-flagged switch. The volume unit is looked up in the units.ltr under the
 * source tree, with a fallback when the table cannot be read.
 */
#include "shell/settings/GraphSettingsFromConfig.h"

#include <gtest/gtest.h>

#include "datastore/channels/UnitTable.h"
#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "support/EnglishWords.h"

TEST(TableSettings, TakenFromTheConfiguration)
{
    ScopedEnglishWords words;
    StderrPrompts prompts;
    CAppConfig config(words.Table(), prompts);
    SystemSettings& s = config.GetSystemSettings();
    DisplaySettings& d = config.GetDisplaySettings();
    // The currency is a 6-byte text at system offset 134.
    s.SetText(134, 6, "EUR");
    s.SetU8(SystemSettings::kUnitsSystem, 0);
    s.SetU8(SystemSettings::kDateOrder, 5);
    d.SetU8(DisplaySettings::kRawValueMode, 2);
    d.SetU8(DisplaySettings::kHideFlagged, 1);
    const std::string units = std::string(std::getenv("TARNEL_SOURCE_DIR")) + "/resources/units/units.ltr";
    CUnitTable table(units);

    const TableSettings settings = TableSettingsFrom(config, words.Table(), table, true);
    EXPECT_EQ(settings.currency, "EUR");
    EXPECT_EQ(settings.dateOrder, 5);
    EXPECT_EQ(settings.rawValueMode, 2);
    EXPECT_TRUE(settings.hideFlagged);
    EXPECT_TRUE(settings.editData);
    EXPECT_FALSE(settings.Gallons());

    // In the metric table the volume unit is m3, with factor 0.001.
    const VolumeUnit volume = LookUpVolumeUnit(table, units, "none");
    EXPECT_EQ(volume.name, "m3");
    EXPECT_FLOAT_EQ(volume.factor, 0.001f);

    // An unreadable units file gives back the name passed in with factor 1 and offset 0. Table
    // settings built from it name no unit.
    const VolumeUnit none = LookUpVolumeUnit(CUnitTable("/nonexistent/units.ltr"), "/nonexistent/units.ltr", "none");
    EXPECT_EQ(none.name, "none");
    EXPECT_FLOAT_EQ(none.factor, 1.0f);
    EXPECT_FLOAT_EQ(none.offset, 0.0f);

    const TableSettings unnamed = TableSettingsFrom(config, words.Table(), CUnitTable("/nonexistent/units.ltr"), false);
    EXPECT_EQ(unnamed.volumeUnit.name, "(no unit)");
}
