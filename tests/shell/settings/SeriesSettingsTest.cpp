/*
 * Tests how MakeSeriesSettings copies the configuration into settings for graph series, and how
 * CGraphSeries uses them to prepare values, choose units and estimate meter readings. Config owns
 * the words, prompts and configuration and builds fresh settings on each Settings() call. A test
 * that changes the configuration therefore sees the change only in settings built afterwards.
 */
#include "shell/settings/GraphSettingsFromConfig.h"

#include <gtest/gtest.h>

#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/channels/UnitTable.h"
#include "datastore/words/WordTable.h"
#include "support/EnglishWords.h"
#include "support/TempDir.h"

#include <fstream>
#include <optional>

namespace {

// words and prompts are declared before config because config is built from them, and members are
// initialized in declaration order.
struct Config {
    ScopedEnglishWords words;
    StderrPrompts prompts;
    CAppConfig config{words.Table(), prompts};
    SystemSettings& System() { return config.GetSystemSettings(); }
    DisplaySettings& Display() { return config.GetDisplaySettings(); }
    SeriesSettings Settings() const { return MakeSeriesSettings(config, words.Table()); }
};

// A period slot is four 16-bit fields at TimeOffsetPeriod(k): day, month, year, then the signed
// shift in minutes.
void SetPeriod(SystemSettings& s, int k, int day, int month, int year, int minutes)
{
    size_t at = SystemSettings::TimeOffsetPeriod(k);
    s.SetU16(at, uint16_t(day));
    s.SetU16(at + 2, uint16_t(month));
    s.SetU16(at + 4, uint16_t(year));
    s.SetI16(at + 6, int16_t(minutes));
}

}  // namespace

TEST(SeriesSettings, TakenFromTheConfiguration)
{
    Config scoped;
    SystemSettings& s = scoped.System();
    s.SetU8(SystemSettings::kUnitsSystem, 1);
    s.SetF32(SystemSettings::kSeriesFactor, 2.5f);
    s.SetU8(SystemSettings::kSummationFlag, 0);
    const uint8_t band2[7] = {1, 6, 30, 15, 18, 0, 5};  // on, 06:30:15 to 18:00:05
    // Each band takes 7 bytes from kTimeBands, so offset 7 writes the second band, read back as
    // bands[1]. Its bytes are the on flag, then start and end as hour, minute, second.
    for (int i = 0; i < 7; ++i) s.SetU8(SystemSettings::kTimeBands + 7 + size_t(i), band2[i]);
    SetPeriod(s, 0, 31, 3, 2019, 60);

    SeriesSettings settings = scoped.Settings();
    EXPECT_EQ(settings.unitsSystem, 1);
    EXPECT_FLOAT_EQ(settings.seriesFactor, 2.5f);
    EXPECT_FALSE(settings.statistics.wholeSum);
    EXPECT_FLOAT_EQ(settings.defaultScaleLimit, 4.0f);
    EXPECT_FALSE(settings.statistics.bands[0].on);
    EXPECT_TRUE(settings.statistics.bands[1].on);
    // 06:30:15 is 6*3600 + 30*60 + 15 = 23415 seconds after midnight.
    EXPECT_EQ(settings.statistics.bands[1].start, 6 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(settings.statistics.bands[1].end, 18 * 3600 + 5);
    // All 134 slots come back although only slot 0 was set. Each gives the midnight of its date
    // and its shift.
    ASSERT_EQ(settings.daylightChanges.size(), 134u);
    EXPECT_EQ(settings.daylightChanges[0].midnight, DateToSeconds(2019, 3, 31));
    EXPECT_EQ(settings.daylightChanges[0].minutes, 60);
    EXPECT_NE(settings.unitsFilePath.find("units.usg"), std::string::npos);

    CGraphSeries series(seriesTime, settings);
    EXPECT_FLOAT_EQ(series.Scaling().pipeDiameter, 4.0f);
    EXPECT_EQ(series.Scaling().summationFlag, 0);
}

TEST(SeriesSettings, PrepareMarksLimitsAndShiftsWhenAsked)
{
    for (bool apply : {false, true}) {
        SCOPED_TRACE(apply);
        Config scoped;
        scoped.Display().SetU8(DisplaySettings::kApplyDaylightSaving, apply ? 1 : 0);
        SetPeriod(scoped.System(), 0, 1, 1, 2019, 0);
        SetPeriod(scoped.System(), 1, 2, 1, 2019, 60);
        // The later slots fall in later years, beyond the 48 hours of samples, so only the changes
        // on 1 and 2 January lie inside the series.
        for (int k = 2; k < 134; ++k) SetPeriod(scoped.System(), k, 1, 1, 2019 + k, k % 2 ? 60 : 0);

        CGraphSeries series(seriesTime, scoped.Settings());
        SeriesValues& v = series.Values();
        // Values 0 to 47 are hourly from 01:00 on 1 January 2019, so the +60 change at midnight of
        // 2 January lies within them.
        v.baseTime = DateToSeconds(2019, 1, 1);
        v.interval = 3600;
        v.start = v.baseTime + 3600;
        v.count = 48;
        for (int i = 0; i < 48; ++i) v.values.push_back(float(i));
        v.status.assign(48, 0);
        series.Channel().category.SetCode(2);
        // Of values 0 to 47, only 47 exceeds the upper line at 46.5, which is why status[47] is
        // the one checked.
        series.SetLimitLine(SeriesValues::upperLine, 46.5f, true, "");
        series.Prepare(scoped.Settings());

        EXPECT_EQ(v.categoryCode, 2);
        EXPECT_EQ(series.Channel().daylightSavingOn, apply ? 1 : 0);
        EXPECT_EQ(series.DaylightSavingApplied(), apply);
        // The change at index 24 moves later samples on by one.
        EXPECT_EQ(v.values[24], apply ? 0.0f : 24.0f);
        EXPECT_EQ(v.status[47] & statusBeyondLimit, apply ? 0 : statusBeyondLimit);
        EXPECT_EQ(v.status[47] & statusMissing, 0);
    }
}

TEST(SeriesUnits, ChoosesTheUnitOfTheCategory)
{
    TempDir dir;
    // Each line holds a name, a factor, a category and an optional offset. l/s and m3/h are
    // category 2, deg_F is category 6 with offset 32.
    std::ofstream(dir / "units.ltr") << "l/s 1 2\r\nm3/h 3.6 2\r\ndeg_F 1.8 6 32\r\nbar 1 1\r\n";
    Config scoped;
    scoped.System().SetText(SystemSettings::kUnitsFolder, SystemSettings::kUnitsFolderWidth, dir.path());
    CUnitTable table(dir / "units.ltr");
    // ownTable passes no table, so SetUnits reads one from the configured units folder. A null
    // unit asks for the category's first unit.
    struct Case {
        const char* name;
        int16_t category;
        std::optional<std::string> unit;
        bool ownTable;
        std::string expectedName;
        float factor, offset;
    } cases[] = {
        {"named unit", 2, "m3/h", false, "m3/h", 3.6f, 0.0f},
        {"the category's first unit", 2, std::nullopt, false, "l/s", 1.0f, 0.0f},
        {"unit with an offset", 6, std::nullopt, true, "deg F", 1.8f, 32.0f},
        {"name not in the table", 2, "gpm", false, "Unknown", 1.0f, 0.0f},
        {"negative category", -1, std::nullopt, false, "(no unit)", 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGraphSeries series(seriesTime, scoped.Settings());
        series.Channel().category.SetCode(c.category);
        series.Channel().secondFactor = 5.0f;
        series.Values().decimals = 2;
        series.SetUnits(scoped.Settings(), c.ownTable ? nullptr : &table, c.unit ? &*c.unit : nullptr);
        EXPECT_EQ(series.GetUnitsText(), c.expectedName);
        EXPECT_FLOAT_EQ(series.Channel().unitFactor, c.factor);
        EXPECT_FLOAT_EQ(series.Channel().unitOffset, c.offset);
        // In every case SetUnits resets the second factor, set to 5 above, to 1 and replaces the
        // inline units text.
        EXPECT_FLOAT_EQ(series.Channel().secondFactor, 1.0f);
        EXPECT_EQ(series.Channel().inlineUnits, "User defined");
        EXPECT_EQ(series.Values().valueFormat, "%.2f");
        // FromDisplayValue undoes factor and offset; for deg F, 1.8 * 10 + 32 = 50 maps back to
        // 10.
        EXPECT_FLOAT_EQ(series.FromDisplayValue(c.factor * 10.0f + c.offset), 10.0f);
    }

    // A series whose units were never set shows its inline units text.
    CGraphSeries plain(seriesTime, scoped.Settings());
    plain.Channel().inlineUnits = "psi";
    EXPECT_EQ(plain.GetUnitsText(), "psi");
}

// Dialogs change the configuration while series are open: the next operation takes the
// settings in force then.
TEST(SeriesSettings, AChangedUnitsSystemHoldsFromTheNextOperation)
{
    TempDir dir;
    std::ofstream(dir / "units.ltr") << "l/s 1 2\r\n";
    std::ofstream(dir / "units.usg") << "gpm 15.85 2\r\n";
    Config scoped;
    scoped.System().SetText(SystemSettings::kUnitsFolder, SystemSettings::kUnitsFolderWidth, dir.path());
    CGraphSeries series(seriesTime, scoped.Settings());
    series.Channel().category.SetCode(2);
    // The reading sits at the series start, the same moment asked for below.
    const int32_t at = series.Values().start;
    series.MeterReadings().push_back({at, 1000.0});
    double reading = 0.0;
    int nearest = -1;

    series.SetUnits(scoped.Settings(), nullptr, nullptr);
    EXPECT_EQ(series.GetUnitsText(), "l/s");
    // EstimateReading is expected to return 0 here and to write the reading into the out argument.
    ASSERT_EQ(series.EstimateReading(scoped.Settings(), at, reading, nearest), 0);
    EXPECT_DOUBLE_EQ(reading, 1.0) << "litres shown as cubic metres";

    // Units system 1 makes SetUnits read units.usg instead of units.ltr from the same folder.
    scoped.System().SetU8(SystemSettings::kUnitsSystem, 1);
    series.SetUnits(scoped.Settings(), nullptr, nullptr);
    EXPECT_EQ(series.GetUnitsText(), "gpm");
    EXPECT_FLOAT_EQ(series.Channel().unitFactor, 15.85f);
    ASSERT_EQ(series.EstimateReading(scoped.Settings(), at, reading, nearest), 0);
    EXPECT_DOUBLE_EQ(reading, 1000.0) << "gallons stay gallons";
}
