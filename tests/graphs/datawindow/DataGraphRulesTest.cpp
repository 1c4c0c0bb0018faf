// The plain rules of the data graph window: hidden samples, legends, second-axis labels,
// style from the graph options, slot icons and raw sample values.
#include <gtest/gtest.h>

#include "datastore/channels/SampleStatus.h"
#include "datastore/settings/DisplaySettings.h"
#include "graphs/datawindow/DataGraphRules.h"
#include "graphs/series/ChannelSetup.h"
#include "graphs/series/SeriesValues.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Checks the free functions behind the data graph window by feeding hand-built ChannelSetup and
// SeriesValues objects straight into one rule per test. MapToRawSampleIndex underlies
// IsSampleShown: a shown index is turned into a raw index and held inside the status array, and
// only missing or flagged-bad status hides the sample. The remaining tests cover the legend text
// built from category, unit and sign option, and the choice of second-axis labels. They also cover
// the copying of graph option bytes into slot and plot styles, slot icon numbers, and reading raw
// 16- or 32-bit values.
struct RawIndexCase {
    const char* name;
    int32_t rawCount, rawInterval, shownInterval;
    int32_t averagingOn, decimationOn, decimationFactor;
    int64_t shown, raw;
};

TEST(DataGraphRulesTest, ShownSampleMapsToItsRawSample)
{
    // Worked cases: 900 / 60 gives 15 raw samples per shown one, so shown 2 is raw 30. With only
    // 40 raw samples, shown 3 would be 45 and is held at the last raw index, 39. Decimation by 4
    // takes shown 5 to 20. For 300 / 60 = 5, doubled by decimation to 10, shown 3 is 30. A raw
    // count or raw interval of 0 leaves the index unchanged.
    const RawIndexCase cases[] = {
        {"averaging 60 s to 900 s", 1000, 60, 900, 1, 0, 1, 2, 30},
        {"averaging past the end", 40, 60, 900, 1, 0, 1, 3, 39},
        {"decimation by 4", 1000, 60, 60, 0, 1, 4, 5, 20},
        {"averaging then decimation", 1000, 60, 300, 1, 1, 2, 3, 30},
        {"neither", 1000, 60, 60, 0, 0, 1, 7, 7},
        {"raw count 0", 0, 60, 900, 1, 1, 4, 3, 3},
        {"raw interval 0", 1000, 0, 900, 1, 0, 1, 3, 3},
    };
    for (const RawIndexCase& c : cases) {
        ChannelSetup channel;
        channel.rawCount = c.rawCount;
        channel.rawInterval = c.rawInterval;
        channel.averagingOn = c.averagingOn;
        channel.decimationOn = c.decimationOn;
        channel.decimationFactor = c.decimationFactor;
        EXPECT_EQ(MapToRawSampleIndex(channel, c.shownInterval, c.shown), c.raw) << c.name;
    }
}

TEST(DataGraphRulesTest, HiddenSamplesLookAtTheRawStatus)
{
    ChannelSetup channel;
    channel.rawCount = 100;
    channel.rawInterval = 60;
    channel.averagingOn = 1;
    SeriesValues values;
    values.interval = 900;
    // With 900 s shown over 60 s raw, shown indices 1 to 4 read the status at raw 15, 30, 45 and
    // 60, so samples 2 and 3 hit the bad and missing entries.
    values.status.assign(100, 0);
    values.status[30] = statusFlaggedBad;
    values.status[45] = statusMissing;
    values.status[60] = statusHighlighted | statusBeyondLimit;

    EXPECT_FALSE(IsSampleShown(true, values, channel, 2));
    EXPECT_FALSE(IsSampleShown(true, values, channel, 3));
    EXPECT_TRUE(IsSampleShown(true, values, channel, 4)) << "only missing and bad samples hide";
    EXPECT_TRUE(IsSampleShown(true, values, channel, 1));
    EXPECT_TRUE(IsSampleShown(false, values, channel, 2)) << "hiding off";

    values.status.clear();
    EXPECT_TRUE(IsSampleShown(true, values, channel, 2)) << "no status array";
}

TEST(DataGraphRulesTest, RawIndexBeyondTheStatusArrayIsClamped)
{
    ChannelSetup channel;  // raw count 0: the index stays as it is
    SeriesValues values;
    values.interval = 900;
    values.status = {0, 0, statusMissing};
    // Index 50 lies past the three status entries and is held at the last one, which is missing,
    // so the sample hides; -4 is held at entry 0, whose status is clear.
    EXPECT_FALSE(IsSampleShown(true, values, channel, 50));
    EXPECT_TRUE(IsSampleShown(true, values, channel, -4));
}

// Builds a flow channel whose sign option sits in the channel config byte that the legend reads.
ChannelSetup FlowChannel(uint8_t signOption)
{
    ChannelSetup channel;
    channel.category.SetName("Flow");
    channel.category.SetCode(2);
    channel.unitName = "l/s";
    channel.config.SetU8(ChannelConfig::Factor::kSignOption, signOption);
    return channel;
}

TEST(DataGraphRulesTest, LegendFromCategoryUnitAndSignOption)
{
    const struct {
        uint8_t sign;
        const char* legend;
    } cases[] = {
        {0, "Flow - l/s"},
        {1, "Flow - l/s (-ve to 0)"},
        {2, "Flow - l/s (+ve to 0)"},
        {3, "Flow - l/s (-ve to +ve)"},
        {4, "Flow - l/s (+ve to -ve)"},
    };
    // The legend is the category name, a dash and the unit, followed by a suffix for sign options
    // 1 to 4; option 0 adds no suffix.
    for (const auto& c : cases) EXPECT_EQ(BuildLegendText(FlowChannel(c.sign)), c.legend);

    ChannelSetup inlineUnits = FlowChannel(1);
    // With no unit name the inline units stand in; once both are empty the dash goes as well.
    inlineUnits.unitName.reset();
    inlineUnits.inlineUnits = "gal/min";
    EXPECT_EQ(BuildLegendText(inlineUnits), "Flow - gal/min (-ve to 0)");
    inlineUnits.inlineUnits.clear();
    EXPECT_EQ(BuildLegendText(inlineUnits), "Flow (-ve to 0)") << "no units, no dash";
}

TEST(DataGraphRulesTest, SecondAxisLabelsWhenCategoriesDifferOrAScaleIsFixed)
{
    // Each pair is a series' category code and whether it is auto-scaled. Labels are needed when
    // the codes differ or any series has a fixed scale, and not for one auto-scaled series or for
    // none.
    EXPECT_TRUE(NeedsSecondAxisLabels({{1, true}, {2, true}}));
    EXPECT_FALSE(NeedsSecondAxisLabels({{2, true}, {2, true}}));
    EXPECT_TRUE(NeedsSecondAxisLabels({{2, true}, {2, false}}));
    EXPECT_TRUE(NeedsSecondAxisLabels({{2, false}}));
    EXPECT_FALSE(NeedsSecondAxisLabels({{2, true}}));
    EXPECT_FALSE(NeedsSecondAxisLabels({}));
}

TEST(DataGraphRulesTest, GraphOptionsFillTheStyleOfExistingSlots)
{
    GraphOptions options;
    // Option byte i holds i + 1, so each expected number below is one more than the byte it came
    // from. Slot colours come from bytes 0 to 2, pen styles from byte 8, pen widths from byte 20
    // and the limit line colour from byte 16.
    for (size_t i = 0; i < 39; ++i) options.SetU8(i, uint8_t(i + 1));
    // Slot 1's pen style is overwritten with a signed byte to show that a negative style passes
    // through.
    options.SetI8(GraphOptions::kSlotPenStyles + 1, -2);
    GraphStyle style;
    PlotState plot;
    // 39 is expected back, matching the 39 option bytes set above.
    EXPECT_EQ(ApplyGraphOptionsToStyle(options, style, plot), 39);
    std::vector<uint8_t> colours;
    std::vector<int32_t> penStyles, penWidths;
    for (int slot = 0; slot < 3; ++slot) {
        colours.push_back(plot.StyleOf(slot).colour);
        penStyles.push_back(plot.StyleOf(slot).penStyle);
        penWidths.push_back(plot.StyleOf(slot).penWidth);
    }
    EXPECT_EQ(colours, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(penStyles, (std::vector<int32_t>{9, -2, 11}));
    EXPECT_EQ(penWidths, (std::vector<int32_t>{21, 22, 23}));
    EXPECT_EQ(style.limitLineColour, 17);
    EXPECT_EQ(style.plotBackgroundColour, 18);
    EXPECT_EQ(style.gridColour, 19);
    EXPECT_EQ(style.axisColour, 20);
    EXPECT_EQ(style.limitLinePenStyle, 29);
    EXPECT_EQ(style.limitLinePenWidth, 30);
    EXPECT_EQ(style.gridPenStyle, 31);
    EXPECT_EQ(style.gridPenWidth, 32);
    EXPECT_EQ(style.activeOverrideOn, 33);
    EXPECT_EQ(style.activePenStyle, 34);
    EXPECT_EQ(style.activePenWidth, 35);
    EXPECT_EQ(style.secondOverrideOn, 36);
    EXPECT_EQ(style.secondPenStyle, 37);
    EXPECT_EQ(style.secondPenWidth, 38);

    GraphStyle wide;
    PlotState widePlot;
    // With ten slots the options reach slot 7, which takes byte 7's value 8, but slot 8 lies
    // beyond them and keeps the colour it already had.
    widePlot.SetSlotCount(10);
    ApplyGraphOptionsToStyle(options, wide, widePlot);
    EXPECT_EQ(widePlot.StyleOf(7).colour, 8);
    EXPECT_EQ(widePlot.StyleOf(8).colour, 3) << "slot 9 keeps its own colour";
}

TEST(DataGraphRulesTest, SlotIcons)
{
    // The result is 85 plus the first argument when the flag is false and 118 plus it when true.
    EXPECT_EQ(SlotIconIndex(3, false), 88);
    EXPECT_EQ(SlotIconIndex(3, true), 121);
}

TEST(DataGraphRulesTest, RawSampleValues)
{
    // The narrow channel has three 16-bit raw values. The other channels copy it and change one
    // setting each, and shortArray claims five samples over a three-entry array.
    ChannelSetup narrow;
    narrow.rawI16 = {10, -20, 30};
    narrow.rawCount = 3;
    ChannelSetup wide;
    wide.rawI32 = {100000, 7};
    wide.rawI16 = {1, 2};
    wide.rawCount = 2;
    ChannelSetup floats = narrow;
    floats.sampleKind = 3;
    ChannelSetup averaged = narrow;
    averaged.averagingOn = 1;
    ChannelSetup reduced = narrow;
    reduced.decimationOn = 1;
    ChannelSetup shortArray = narrow;
    shortArray.rawCount = 5;

    // Mode 1 reads the 16-bit array and mode 2 the 32-bit one. No value is reported for mode 0,
    // for a float channel (sample kind 3), for an averaged or decimated channel, or for an index
    // that is negative, at the raw count or past the array.
    const struct {
        const char* name;
        int mode;
        const ChannelSetup* channel;
        int64_t index;
        bool found;
        int32_t value;
    } cases[] = {
        {"16-bit", 1, &narrow, 1, true, -20},
        {"32-bit first", 2, &wide, 0, true, 100000},
        {"mode 0", 0, &narrow, 1, false, 0},
        {"float channel", 1, &floats, 1, false, 0},
        {"averaged", 1, &averaged, 1, false, 0},
        {"reduced", 1, &reduced, 1, false, 0},
        {"at the raw count", 1, &narrow, 3, false, 0},
        {"negative", 1, &narrow, -1, false, 0},
        {"count beyond the array", 1, &shortArray, 4, false, 0},
    };
    for (const auto& c : cases) {
        int32_t value = 0;
        EXPECT_EQ(GetRawSampleValue(c.mode, *c.channel, c.index, value), c.found) << c.name;
        // The output is only checked when a value was reported, since it is left as it was
        // otherwise.
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.name;
        }
    }
}

}  // namespace
