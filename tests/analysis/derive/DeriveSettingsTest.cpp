// The averaging fields as the output page reads them, and the element lists refused before a
// window is made.
#include <gtest/gtest.h>

#include "analysis/derive/DeriveSettings.h"

TEST(DeriveTimeFields, ReadWithinWhatTheRecordHolds)
{
    const struct {
        TimeField field;
        const char* text;
        std::optional<uint16_t> expected;
    } cases[] = {
        {TimeField::hours, "0", 0},
        {TimeField::hours, "65535", 65535},
        {TimeField::hours, "65536", std::nullopt},
        {TimeField::hours, "99999", std::nullopt},
        {TimeField::hours, "01", 1},
        {TimeField::hours, "123456", 12345},  // only the first five characters count
        {TimeField::minutes, "59", 59},
        {TimeField::minutes, "60", std::nullopt},
        {TimeField::minutes, "305", 30},
        {TimeField::seconds, "abc", std::nullopt},
        {TimeField::seconds, "", std::nullopt},
        {TimeField::seconds, "-1", std::nullopt},
        {TimeField::seconds, " 5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadTimeField(c.field, c.text), c.expected) << c.text;

    DeriveTimes times;
    times.averageHours = 1;
    times.averageMinutes = 30;
    EXPECT_EQ(times.AveragingPeriod(), 5400);
    times.averageHours = 65535;
    times.averageMinutes = 59;
    times.averageSeconds = 59;
    EXPECT_EQ(times.AveragingPeriod(), 235929599);
}

TEST(DeriveElementList, NeedsAGraphAndOneSampleInterval)
{
    SeriesValues quarterHours, alsoQuarterHours, minutes;
    quarterHours.interval = alsoQuarterHours.interval = 900;
    minutes.interval = 60;
    auto graph = [](const SeriesValues& v) {
        DeriveElement e;
        e.values = &v;
        return e;
    };
    DeriveElement constant;
    constant.kind = deriveConstant;
    DeriveElement unchosen;  // a graph element without its graph

    const struct {
        const char* name;
        std::vector<DeriveElement> elements;
        ElementListProblem expected;
    } cases[] = {
        {"nothing", {}, ElementListProblem::noGraph},
        {"constants only", {constant, constant}, ElementListProblem::noGraph},
        {"no graph chosen", {unchosen, constant}, ElementListProblem::noGraph},
        {"one graph", {constant, graph(quarterHours)}, ElementListProblem::none},
        {"same intervals", {graph(quarterHours), constant, graph(alsoQuarterHours)}, ElementListProblem::none},
        {"60 s beside 900 s", {graph(quarterHours), graph(minutes)}, ElementListProblem::mixedIntervals},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckElementList(c.elements), c.expected) << c.name;
}
