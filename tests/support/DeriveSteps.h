#pragma once
// Steps the derive tests share: the elements of a derive made of a graph or a constant, and the
// check of the output a derived result was handed over with.
#include <gtest/gtest.h>

#include "analysis/derive/DerivedSeriesTarget.h"
#include "analysis/derive/SeriesDeriver.h"
#include "graphs/series/GraphSeries.h"

namespace derive_test {

inline DeriveElement GraphElement(const SeriesValues& values, const ChannelSetup& channel, int8_t op)
{
    DeriveElement e;
    e.op = op;
    e.values = &values;
    e.channel = &channel;
    return e;
}

inline DeriveElement GraphElement(const CGraphSeries& series, int8_t op)
{
    return GraphElement(series.Values(), series.Channel(), op);
}

inline DeriveElement ConstantElement(int8_t op, float value)
{
    DeriveElement e;
    e.kind = deriveConstant;
    e.op = op;
    e.constant = value;
    return e;
}

inline void ExpectOutput(const DerivedSeriesOutput& output, const DerivedSeriesOutput& expected)
{
    EXPECT_EQ(output.title, expected.title);
    EXPECT_EQ(output.userUnitName, expected.userUnitName);
    EXPECT_EQ(output.showSet, expected.showSet);
    EXPECT_EQ(output.window.on, expected.window.on);
    EXPECT_EQ(output.window.start, expected.window.start);
    EXPECT_EQ(output.window.end, expected.window.end);
    EXPECT_EQ(output.averagingOn, expected.averagingOn);
    EXPECT_EQ(output.averagingPeriod, expected.averagingPeriod);
}

}  // namespace derive_test
