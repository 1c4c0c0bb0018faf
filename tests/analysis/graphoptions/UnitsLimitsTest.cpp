// The units and limits dialog's OK without the dialog: what counts as a change, what is
// marked for saving, inversion and the texts' width.
#include <gtest/gtest.h>

#include "analysis/graphoptions/UnitsLimits.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/plot/SeriesAxis.h"

namespace {

// A flow series in l/s with the request that leaves it as it is.
struct Fixture {
    // The request repeats the series' own state, so applying it unchanged reports no change. Each
    // case then alters one field.
    Fixture()
    {
        SeriesValues& v = series.Values();
        v.values = {1, 5, 9};
        v.status = {0, 0, 0};
        v.count = 3;
        v.minimum = 1;
        v.maximum = 9;
        v.limitLines[0] = {0, 8.0f, "High"};
        v.limitLines[1] = {0, 2.0f, ""};
        ChannelSetup& c = series.Channel();
        c.unitName = "l/s";
        c.inlineUnits = "flow";
        // The table unit matches the stored unit name: l/s with factor 1 and offset 0.
        request.tableUnit = UnitNode{"l/s", 1.0f, 0.0f, 2};
        request.unitsText = "flow";
        request.upperLabel = "High";
        request.upperValue = 8.0f;
        request.lowerValue = 2.0f;
        // Decimals and the user factor and offset are copied from the series so they do not count
        // as edits.
        request.decimals = v.decimals;
        request.userFactor = c.secondFactor;
        request.userOffset = c.secondOffset;
    }
    CGraphSeries series{seriesTime, SeriesSettings{}};
    UnitsLimitsRequest request;
};

TEST(UnitsLimitsOk, WhatCountsAsAChange)
{
    struct Case {
        const char* what;
        void (*edit)(UnitsLimitsRequest&);
        bool changed;
        bool limitsModified;
        bool zeroLineModified;
    };
    // Each row gives the edit, whether ApplyUnitsLimits reports a change, and which modified mark
    // it sets. A new unit name counts as a change even with an equal factor, while decimals alone
    // count for nothing.
    const Case cases[] = {
        {"nothing", [](UnitsLimitsRequest&) {}, false, false, false},
        {"decimals alone only reformat", [](UnitsLimitsRequest& r) { r.decimals = 1; }, false, false, false},
        {"units text", [](UnitsLimitsRequest& r) { r.unitsText = "Flow"; }, true, false, false},
        {"another table unit with equal factor",
         [](UnitsLimitsRequest& r) { r.tableUnit = UnitNode{"litre/s", 1.0f, 0.0f, 2}; }, true, false, false},
        {"a table unit of another factor", [](UnitsLimitsRequest& r) { r.tableUnit = UnitNode{"m3/h", 3.6f, 0, 2}; },
         true, false, false},
        {"the user unit replaces a named one", [](UnitsLimitsRequest& r) { r.tableUnit.reset(); }, true, false, false},
        {"upper line on", [](UnitsLimitsRequest& r) { r.linesOn[0] = true; }, true, true, false},
        {"a new label alone", [](UnitsLimitsRequest& r) { r.lowerLabel = "Low"; }, true, true, false},
        {"a new value alone", [](UnitsLimitsRequest& r) { r.upperValue = 7.5f; }, true, true, false},
        {"zero line on", [](UnitsLimitsRequest& r) { r.linesOn[2] = true; }, true, false, true},
        {"invert", [](UnitsLimitsRequest& r) { r.invert = true; }, true, false, false},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case keeps one case's edits out of the next.
        Fixture f;
        c.edit(f.request);
        EXPECT_EQ(ApplyUnitsLimits(f.series, nullptr, f.request), c.changed) << c.what;
        EXPECT_EQ(f.series.Channel().limitsModified != 0, c.limitsModified) << c.what;
        EXPECT_EQ(f.series.Channel().zeroLineModified != 0, c.zeroLineModified) << c.what;
        // Only limit and zero-line edits mark the channel for saving. Units and inversion report a
        // change without marking it.
        EXPECT_EQ(f.series.Channel().AnyModified(), c.limitsModified || c.zeroLineModified) << c.what;
    }
}

TEST(UnitsLimitsOk, UnitsDecimalsAndLabelsAreStored)
{
    Fixture f;
    f.request.decimals = 3;
    // With no table unit, the user factor of 2.5 becomes the unit factor and the unit name is
    // cleared.
    f.request.tableUnit.reset();
    f.request.userFactor = 2.5f;
    f.request.userOffset = 0.0f;
    // Texts longer than 30 characters are cut to 30, so the 40-character units text and the
    // 35-character label both end up 30 long.
    f.request.unitsText = std::string(40, 'u');
    f.request.upperLabel = "";
    f.request.lowerLabel = std::string(35, 'L');
    ApplyUnitsLimits(f.series, nullptr, f.request);
    const ChannelSetup& c = f.series.Channel();
    EXPECT_EQ(f.series.Values().valueFormat, "%.3f");
    EXPECT_FALSE(c.unitName);
    EXPECT_EQ(c.unitFactor, 2.5f);
    EXPECT_EQ(c.secondFactor, 2.5f);
    EXPECT_EQ(c.inlineUnits, std::string(30, 'u'));
    EXPECT_EQ(f.series.Values().limitLines[0].label, "") << "an empty label removes it";
    EXPECT_EQ(f.series.Values().limitLines[1].label, std::string(30, 'L'));
}

TEST(UnitsLimitsOk, UpperLineOnMarksEveryExceedance)
{
    Fixture f;
    // The values 1, 5 and 9 are checked against an upper line at 6. Only the third exceeds it, so
    // only its status changes.
    f.request.linesOn[0] = true;
    f.request.upperValue = 6.0f;
    EXPECT_TRUE(ApplyUnitsLimits(f.series, nullptr, f.request));
    EXPECT_EQ(f.series.Values().status, (std::vector<uint16_t>{0, 0, 0x4000}));
    // Applying the same request again still reports a change, because the line is on.
    EXPECT_TRUE(ApplyUnitsLimits(f.series, nullptr, f.request)) << "a line that is on always counts";
}

TEST(UnitsLimitsOk, InvertNegatesValuesTextsRangeAndAxis)
{
    Fixture f;
    // A text annotation at 4 must be negated along with the data, to -4.
    TextAnnotation text;
    text.value = 4;
    f.series.Values().annotations.push_back(text);
    SeriesAxis axis(&f.series);
    // The axis range 0 to 10 becomes -10 to 0: both ends are negated and swapped.
    axis.fullMinimum = 0;
    axis.fullMaximum = 10;
    f.request.invert = true;
    ApplyUnitsLimits(f.series, &axis, f.request);
    const SeriesValues& v = f.series.Values();
    EXPECT_EQ(v.values, (std::vector<float>{-1, -5, -9}));
    EXPECT_EQ(v.annotations[0].value, -4);
    // Negating 1, 5 and 9 swaps the range ends, giving a minimum of -9 and a maximum of -1.
    EXPECT_EQ(v.minimum, -9);
    EXPECT_EQ(v.maximum, -1);
    EXPECT_EQ(axis.fullMinimum, -10);
    EXPECT_EQ(axis.fullMaximum, 0);
    EXPECT_EQ(f.series.Channel().invertOn, 1);

    // InvertLimits negates and swaps the pair, so applying it twice gives back 8 and 2.
    float upper = 8, lower = 2;
    InvertLimits(upper, lower);
    EXPECT_EQ(upper, -2);
    EXPECT_EQ(lower, -8);
    InvertLimits(upper, lower);
    EXPECT_EQ(upper, 8);
    EXPECT_EQ(lower, 2);
}

}  // namespace
