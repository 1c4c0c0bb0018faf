// Where the add-text dialog puts a text: the pickers show what the X axis labels at the
// position, and what the user picks turns back into the position exactly, inside the rule by
// which a window adds a text.
#include <gtest/gtest.h>

#include "analysis/texts/TextPosition.h"
#include "graphs/series/SeriesValues.h"
#include "graphs/window/plot/XText.h"

namespace {

constexpr int32_t kBase = 1740787200;  // a midnight

SeriesValues Samples(int32_t start, int32_t interval, int32_t count)
{
    SeriesValues v;
    v.start = start;
    v.interval = interval;
    v.count = count;
    // end is one interval past the last sample: start + interval × count, with no overflow check.
    v.end = start + interval * count;
    return v;
}

// With the frame's first field 0, Split returns the seconds unchanged with 0 hundredths. Join
// accepts the half-open range from start to end. Here start is kBase + 900 and end is start + 900
// × 96, so kBase + 899 and end are rejected.
TEST(TextPosition, ASeriesTakesTextsFromItsStartToBeforeItsEnd)
{
    const SeriesValues v = Samples(kBase + 900, 900, 96);
    const TextPositionFrame frame{0, 0, &v};
    struct Case {
        int32_t seconds;
        bool accepted;
    };
    for (const Case& c : {Case{kBase + 900, true}, Case{kBase + 899, false}, Case{v.end - 1, true},
                          Case{v.end, false}}) {
        EXPECT_EQ(SplitTextPosition(frame, c.seconds), (PickedTime{c.seconds, 0}));
        const std::optional<int32_t> joined = JoinTextPosition(frame, {c.seconds, 0});
        EXPECT_EQ(joined.has_value(), c.accepted) << c.seconds - kBase;
        if (joined) {
            EXPECT_EQ(*joined, c.seconds);
        }
    }
}

// A high-rate series whose first sample stands 50 hundredths into its window's base second,
// 10 hundredths apart.
struct HighRateCase {
    // Position counted in hundredths from the first sample.
    int32_t position;
    PickedTime shown;
};

// Samples(50, 10, 1000) puts the first sample 50 hundredths into the base second. A position p is
// shown at (p + 50) hundredths after kBase. For example, 250 gives 300 hundredths, which is kBase
// + 3 and 0 hundredths, and 49 gives 99 hundredths, which is kBase and 99.
class HighRatePosition : public ::testing::TestWithParam<HighRateCase> {
protected:
    SeriesValues v = Samples(50, 10, 1000);
    TextPositionFrame frame{1, kBase, &v};
};

TEST_P(HighRatePosition, OpensOnTheAxisLabelAndOkKeepsThePosition)
{
    const HighRateCase& c = GetParam();
    const PickedTime shown = SplitTextPosition(frame, c.position);
    EXPECT_EQ(shown, c.shown);
    EXPECT_GE(shown.hundredths, 0);
    EXPECT_LE(shown.hundredths, 99);
    std::string time, date;
    // Builds the axis label the window would draw at the position's X. The expected string is
    // HH:MM:SS.hh of the shown time after kBase, so the pickers and the axis must agree.
    FormatXLabel(1, int32_t(TextPositionToX(frame, c.position)), kBase, &v, nullptr, time, date);
    const int s = shown.seconds - kBase;
    char expected[32];
    std::snprintf(expected, sizeof expected, "%02d:%02d:%02d.%02d", s / 3600, s / 60 % 60, s % 60, shown.hundredths);
    EXPECT_EQ(time, expected) << "the pickers match the axis label";
    // Joining what was shown gives back the exact position.
    EXPECT_EQ(JoinTextPosition(frame, shown), c.position);
}

INSTANTIATE_TEST_SUITE_P(Positions, HighRatePosition,
                         ::testing::Values(HighRateCase{0, {kBase, 50}}, HighRateCase{250, {kBase + 3, 0}},
                                           HighRateCase{49, {kBase, 99}}, HighRateCase{51, {kBase + 1, 1}},
                                           HighRateCase{9989, {kBase + 100, 39}}));

TEST(TextPosition, AHighRateStartBeforeTheIntervalStillShowsWholeHundredths)
{
    // The first sample 5 hundredths into the base second, 10 apart: position 0 is 00.05.
    const SeriesValues v = Samples(5, 10, 100);
    const TextPositionFrame frame{1, kBase, &v};
    // The start 5 is less than the interval 10; position 0 still shows as 5 whole hundredths.
    EXPECT_EQ(SplitTextPosition(frame, 0), (PickedTime{kBase, 5}));
    EXPECT_EQ(JoinTextPosition(frame, {kBase, 5}), 0);
}

TEST(TextPosition, HighRateTextsStandBeforeTheLastSample)
{
    const SeriesValues v = Samples(50, 10, 1000);
    const TextPositionFrame frame{1, kBase, &v};
    // 49 hundredths is one before the first sample at 50.
    EXPECT_EQ(JoinTextPosition(frame, {kBase, 49}), std::nullopt) << "before the first sample";
    EXPECT_EQ(JoinTextPosition(frame, SplitTextPosition(frame, 9989)), 9989);
    // The last sample is at (1000 - 1) × 10 = 9990. Positions up to 9989 are accepted, and 9990 is
    // not.
    EXPECT_EQ(JoinTextPosition(frame, SplitTextPosition(frame, 9990)), std::nullopt) << "(count - 1) x interval";
    // Extreme seconds are rejected rather than wrapping into range.
    EXPECT_EQ(JoinTextPosition(frame, {INT32_MAX, 99}), std::nullopt);
    EXPECT_EQ(JoinTextPosition(frame, {INT32_MIN, 0}), std::nullopt);
}

TEST(TextPosition, NoSeriesTakesNoText)
{
    // A default frame has no series, so any picked time is rejected.
    EXPECT_EQ(JoinTextPosition(TextPositionFrame{}, {kBase, 0}), std::nullopt);
}

}  // namespace
