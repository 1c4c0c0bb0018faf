/*
 * Tests writing a typed cell back into the series behind a tabular data table. It checks which
 * sample a row and column name, how the text is read as a value or as a decimal or hexadecimal
 * count, how the raw count is derived and stored, and when the edit is refused with one prompt.
 * Each Edit builds a fresh CTabularDataTable over the shared fake window, store and prompts with
 * editing on, so every call sees the series as the last edit left it.
 */
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "TableTestSupport.h"
#include "datastore/channels/ChannelConfig.h"
#include "datastore/loading/SiteDataLoader.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/tables/TabularDataTable.h"
#include "support/ScriptedPrompts.h"

namespace {

// One 900-second interval after kMidnight.
constexpr int32_t kFirst = kMidnight + 900;

class TabularEditTest : public ::testing::Test {
protected:
    // A channel whose counts are tenths: value = count / 10.
    void SetUp() override
    {
        // Sample i holds value i + 1 and raw count 10(i + 1), which agrees with the 0.1 factor set
        // below.
        series = MakeSeries({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, kFirst, 900, 1, "A");
        ChannelSetup& c = series->Channel();
        c.config.SetSensorType(0);
        c.config.SetF32(ChannelConfig::Factor::kFactor, 0.1f);
        c.config.SetU8(ChannelConfig::kCalibrationSwitch, 0);
        for (int i = 1; i <= 16; ++i) c.rawI16.push_back(int16_t(i * 10));
        window.Put(0, *series, "bar");
    }

    // rawMode 0 reads a value, 1 a decimal count and 2 a hexadecimal count. With below set, four
    // values share a row instead of one per row.
    WriteBackResult Edit(int row, int column, const std::string& text, int rawMode = 0, bool below = false)
    {
        TableSettings settings;
        settings.editData = true;
        settings.rawValueMode = rawMode;
        CTabularDataTable table({window, store, settings, words, prompts, below, nullptr, statusTimes});
        table.Build();
        return table.WriteBack(row, column, text);
    }

    EnglishWords words;
    ScriptedPrompts prompts;
    FakeTableWindow window;
    CTableStore store;
    CStatusTimes statusTimes;
    std::unique_ptr<CGraphSeries> series;
};

}  // namespace

TEST_F(TabularEditTest, ACellChangesTheSampleItShows)
{
    // Row 0 is the header and column 0 the time, so row 5, column 1 is sample 4. At factor 0.1,
    // 42.5 is count 425, and the new maximum makes the window reset its Y zoom once.
    EXPECT_EQ(Edit(5, 1, "42.5"), writeBackStored);
    EXPECT_FLOAT_EQ(series->Values().values[4], 42.5f);
    EXPECT_EQ(series->Channel().rawI16[4], 425);
    EXPECT_FLOAT_EQ(series->Values().maximum, 42.5f);
    EXPECT_FLOAT_EQ(series->Values().minimum, 1.0f);
    EXPECT_EQ(window.yZooms, 1);

    // Below the graph four values share a row: row 2, column 3 is sample 6.
    EXPECT_EQ(Edit(2, 3, "-1", 0, true), writeBackStored);
    // The sample is (2 - 1) x 4 + (3 - 1) = 6, and -1 becomes the new minimum.
    EXPECT_FLOAT_EQ(series->Values().values[6], -1.0f);
    EXPECT_FLOAT_EQ(series->Values().minimum, -1.0f);
    EXPECT_TRUE(prompts.asked.empty());
}

// Flagged samples are drawn filled, and a save puts the file's readings back where the user
// left them alone; an edit of such a sample is what the save keeps.
TEST_F(TabularEditTest, AnEditOfAFilledSampleIsSavedInPlaceOfTheFilesReading)
{
    SeriesValues& v = series->Values();
    v.status.assign(16, 0);
    // Status 2 on samples 2 and 3 makes them a run that FillMissingRuns replaces; here it sets
    // both counts to 50.
    v.status[2] = v.status[3] = 2;
    series->Channel().rawCount = 16;
    series->BuildFlagRuns();
    series->FillMissingRuns(SeriesSettings{}, FillRule{false, 0.0f});
    ASSERT_EQ(series->Channel().rawI16[2], 50);
    ASSERT_EQ(series->Channel().rawI16[3], 50);

    EXPECT_EQ(Edit(4, 1, "7.5"), writeBackStored);  // sample 3
    std::vector<int16_t> saved = series->Channel().rawI16;
    // PutBack from offset 0 restores the file's count wherever the fill was left alone, but keeps
    // the edited one.
    series->Channel().filledOver.PutBack(0, std::span<int16_t>(saved));
    EXPECT_EQ(saved[2], 30) << "the file's reading";
    EXPECT_EQ(saved[3], 75) << "the edit";
    EXPECT_EQ(saved[4], 50);
}

TEST_F(TabularEditTest, CellsOutsideTheValuesAreIgnored)
{
    const SampleArray before = series->Values().values;
    // Row 0 is the header, column 0 the time, column 2 has no series, row 17 is past the sixteen
    // samples and row -1 is before the first.
    for (auto [row, column] : {std::pair{0, 1}, {1, 0}, {1, 2}, {17, 1}, {-1, 1}})
        EXPECT_EQ(Edit(row, column, "9"), writeBackIgnored) << row << "," << column;
    EXPECT_EQ(series->Values().values, before);
    EXPECT_EQ(window.yZooms, 0);
}

TEST_F(TabularEditTest, TextIsReadInTheFormTheCellShows)
{
    struct Case {
        const char* name;
        int rawMode;
        const char* text;
        WriteBackResult result;
        int16_t count;
        float value;
    } cases[] = {
        {"a value", 0, " 2.5 ", writeBackStored, 25, 2.5f},
        {"a decimal count", 1, "-37", writeBackStored, -37, -3.7f},
        {"a hexadecimal count", 2, "1A", writeBackStored, 26, 2.6f},
        {"text is no value", 0, "abc", writeBackRefused, 10, 1.0f},
        {"not a number", 0, "nan", writeBackRefused, 10, 1.0f},
        {"infinity", 0, "inf", writeBackRefused, 10, 1.0f},
        {"beyond a float", 0, "1e39", writeBackRefused, 10, 1.0f},
        {"a count too large for 16 bits", 1, "70000", writeBackRefused, 10, 1.0f},
        {"a value whose count is too large", 0, "3300", writeBackRefused, 10, 1.0f},
        {"a decimal count with a point", 1, "1.5", writeBackRefused, 10, 1.0f},
        {"hexadecimal text in decimal", 1, "1A", writeBackRefused, 10, 1.0f},
        {"empty", 0, "", writeBackRefused, 10, 1.0f},
    };
    // Every refusal must leave count 10 and value 1 at sample 0 and ask exactly one prompt. 70000
    // is past the 16-bit range, and 3300 at factor 0.1 needs count 33000, which is past 32767.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Running SetUp again puts a fresh series with count 10 and value 1 at sample 0 into slot
        // 0, so one case cannot leak into the next.
        SetUp();
        prompts.asked.clear();
        EXPECT_EQ(Edit(1, 1, c.text, c.rawMode), c.result);
        EXPECT_EQ(series->Channel().rawI16[0], c.count);
        EXPECT_FLOAT_EQ(series->Values().values[0], c.value);
        EXPECT_EQ(prompts.asked.size(), c.result == writeBackRefused ? 1u : 0u);
    }
}

TEST_F(TabularEditTest, TheCountComesFromTheStoredValue)
{
    // Shown in a unit of twice the stored value: typing 10 stores 5, whose count is 50.
    series->Channel().unitFactor = 2.0f;
    EXPECT_EQ(Edit(1, 1, "10"), writeBackStored);
    EXPECT_FLOAT_EQ(series->Values().values[0], 5.0f);
    EXPECT_EQ(series->Channel().rawI16[0], 50);

    // Sensor type 6: 0.2 x 7.86432 = 1.57, truncated.
    series->Channel().unitFactor = 1.0f;
    series->Channel().config.SetSensorType(6);
    series->Channel().config.SetF32(ChannelConfig::Factor::kFactor, 1.0f);
    EXPECT_EQ(Edit(1, 1, "0.2"), writeBackStored);
    EXPECT_EQ(series->Channel().rawI16[0], 1);

    // 32-bit counts take what 16 bits cannot.
    series->Channel().config.SetSensorType(0);
    series->Channel().config.SetF32(ChannelConfig::Factor::kFactor, 0.1f);
    // With rawI16 empty and rawI32 filled, the count goes to the 32-bit array, so 70000 is stored
    // and reads back as 7000 at factor 0.1.
    series->Channel().rawI32.assign(16, 0);
    series->Channel().rawI16.clear();
    EXPECT_EQ(Edit(1, 1, "70000", 1), writeBackStored);
    EXPECT_EQ(series->Channel().rawI32[0], 70000);
    EXPECT_FLOAT_EQ(series->Values().values[0], 7000.0f);
}

TEST_F(TabularEditTest, TheRawSampleBehindTheValueIsWritten)
{
    ChannelSetup& c = series->Channel();
    // Shown sample i of a decimated series is raw sample 3i.
    c.decimationOn = 1;
    c.decimationFactor = 3;
    // 48 raw samples is three for each of the sixteen shown.
    c.rawI16.assign(48, 0);
    // Row 3 is shown sample 2, which is raw sample 6; 1.2 at factor 0.1 is count 12, while raw
    // sample 2 keeps its 0.
    EXPECT_EQ(Edit(3, 1, "1.2"), writeBackStored);
    EXPECT_EQ(c.rawI16[6], 12);
    EXPECT_EQ(c.rawI16[2], 0);

    // Averaged values stand for no one sample.
    c.decimationOn = 0;
    c.averagingOn = 1;
    prompts.asked.clear();
    EXPECT_EQ(Edit(1, 1, "1"), writeBackRefused);
    ASSERT_EQ(prompts.asked.size(), 1u);
    // The prompt is compared with the text the English word table holds under that number.
    EXPECT_EQ(prompts.asked[0].text, static_cast<const CWordTable&>(words).GetText(1456));
}

TEST_F(TabularEditTest, ADaylightShiftedSeriesEditsTheSampleThatMoved)
{
    // One hour on from the first midnight: samples from index 3 on move four places.
    series->Channel().daylightSavingOn = 1;
    series->BuildDaylightSavingSegments({{kMidnight, 60}});
    ASSERT_TRUE(series->DaylightSavingApplied());
    // Shown sample 9 holds 6.0, the value of source sample 5, while shown sample 4 has no source
    // sample at all.
    EXPECT_FLOAT_EQ(series->Values().values[9], 6.0f);
    EXPECT_EQ(series->SourceSampleOf(9), 5);
    EXPECT_EQ(series->SourceSampleOf(1), 1);
    EXPECT_EQ(series->SourceSampleOf(4), -1);

    // Row 10 is shown sample 9, so the edit writes count 7 to raw sample 5 and raw sample 9 keeps
    // its 100. Row 5 is shown sample 4, which has no source, so that edit is refused.
    EXPECT_EQ(Edit(10, 1, "0.7"), writeBackStored);
    EXPECT_EQ(series->Channel().rawI16[5], 7);
    EXPECT_EQ(series->Channel().rawI16[9], 100);
    EXPECT_EQ(Edit(5, 1, "0.7"), writeBackRefused);
}
