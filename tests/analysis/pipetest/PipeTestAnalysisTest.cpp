/*
 * Checks the pressure test analysis on series of one-minute samples. FindPressureRise proposes the
 * start and reached moments, CheckMoments turns chosen times into sample indexes, and DataTooShort
 * and NeededEnd tell whether the data reach far enough. The three-point, four-point and drop-rate
 * runs read pressures at set times after the reached moment and grade exponents or a drop rate.
 * Most cases start at sample 10 and reach at sample 16, a test length TL of 360 s. Further tests
 * cover the grading limits, the guard for pressures at or below zero, the prediction and the
 * turning-point walks.
 */
#include "analysis/pipetest/PipeTestAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/pipetest/PipeTestFixture.h"

namespace {

// Start at sample 10, reached at sample 16: interval 60 s, TL 360 s, n = 6.
constexpr int64_t kStart = 10;
constexpr int64_t kReached = 16;

// Dereferences the checked moments without testing them, so only moments known to be usable may be
// passed.
PipeTestMoments Moments(const PipeTestSeries& series, int64_t startIndex = kStart, int64_t reachedIndex = kReached)
{
    return *CheckMoments(series, MinuteTime(startIndex), MinuteTime(reachedIndex));
}

// Collects the law time of each pressure point; these are the times the exponents are computed
// from.
std::vector<double> LawTimes(const PipeTestResult& r)
{
    std::vector<double> times;
    for (const PressurePoint& p : r.points) times.push_back(p.lawTime);
    return times;
}

void ExpectLawTimes(const PipeTestResult& r, std::vector<double> expected)
{
    const std::vector<double> times = LawTimes(r);
    ASSERT_EQ(times.size(), expected.size());
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 1e-3) << "point " << i;
}

}  // namespace

TEST(PipeTestAnalysis, TheProposalTakesTheFirstMaximumAndTheStartOfItsRise)
{
    struct Case {
        std::vector<float> values;
        int64_t start;
        int64_t reached;
    };
    const Case cases[] = {
        {{1, 2, 3, 5, 5, 2}, 0, 3},     // the first of two maxima; the rise reaches the second sample
        {{1, 2, 2, 3, 9, 1}, 2, 4},     // a level pair ends the rise
        {{4, 1, 2, 3, 7, 2}, 0, 4},     // a rise back to the second sample proposes the first
        {{9, 1, 2}, 0, 0},              // maximum at the first sample
        {{3, 9, 1}, 0, 1},
        {{5}, 0, 0},
        {{8, 8, 7, 8, 9, 9}, 2, 4},
    };
    // The reached moment is the first maximum, and apart from the case reaching the second sample,
    // the start walks back over strictly lower earlier samples. In 8, 8, 7, 8, 9, 9 the first 9 is
    // at index 4; the walk passes 8 and 7 and stops at index 2 because the 8 before it is higher.
    for (const Case& c : cases) {
        const PressureRise rise = FindPressureRise(MinuteSeries(c.values));
        EXPECT_EQ(rise.start, MinuteTime(c.start)) << ::testing::PrintToString(c.values);
        EXPECT_EQ(rise.reached, MinuteTime(c.reached)) << ::testing::PrintToString(c.values);
    }
}

TEST(PipeTestAnalysis, ChosenMomentsMustSpanAtLeastOneIntervalInsideTheData)
{
    const std::vector<float> v(20, 1.0f);
    const PipeTestSeries series = MinuteSeries(v);
    struct Case {
        int64_t start;
        int64_t reached;
        bool usable;
    };
    // A moment maps to the sample it falls in, so a start and reached time inside one sample give
    // n = 0. A time before the first sample, or even 1 s after the last one, is refused.
    const Case cases[] = {
        {MinuteTime(0), MinuteTime(19), true},           // first and last sample
        {MinuteTime(3), MinuteTime(4), true},            // one interval
        {MinuteTime(3), MinuteTime(3) + 59, false},      // both in one sample: n = 0
        {MinuteTime(5), MinuteTime(4), false},           // start after the reached time
        {MinuteTime(4), MinuteTime(4), false},
        {MinuteTime(0) - 1, MinuteTime(5), false},       // before the first sample
        {MinuteTime(5), MinuteTime(19) + 1, false},      // after the last sample
        {MinuteTime(5), MinuteTime(40), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckMoments(series, c.start, c.reached).has_value(), c.usable) << c.start << " " << c.reached;
    // An interval of 0 makes the series unusable, and a single sample cannot hold one interval
    // between the moments.
    EXPECT_FALSE(CheckMoments(PipeTestSeries{v, kDay, 0}, kDay, kDay + 60));
    const std::vector<float> one(1, 1.0f);
    EXPECT_FALSE(CheckMoments(MinuteSeries(one), kDay, kDay));

    // The indexes round down to samples 3 and 9, while the length keeps the chosen seconds: (9 ×
    // 60 + 59) − (3 × 60 + 30) = 389 = 6 × 60 + 29.
    const PipeTestMoments m = *CheckMoments(series, MinuteTime(3) + 30, MinuteTime(9) + 59);
    EXPECT_EQ(m.startIndex, 3);
    EXPECT_EQ(m.reachedIndex, 9);
    EXPECT_EQ(m.TestLength(), 6 * 60 + 29);
}

TEST(PipeTestAnalysis, ThreePointTestsGradeTheTwoExponents)
{
    struct Case {
        int material;
        float p1, p2, p3;
        std::vector<double> times;
        double n1, n2;
        int grade;
    };
    const Case cases[] = {
        {materialPe, 100, 89, 84.5f, {504, 2664, 5544}, 0.06999, 0.07080, gradePass},
        {materialPe, 100, 80, 70, {504, 2664, 5544}, 0.13402, 0.18220, gradeFail},
        {materialPe, 100, 99, 98.5f, {504, 2664, 5544}, 0.00604, 0.00691, gradeLowExponent},
        {materialSteel, 100, 89, 84.5f, {360, 2520, 5400}, 0.05989, 0.06808, gradePass},
    };
    for (const Case& c : cases) {
        // With a TL of 6 samples the pressures sit at 1, 7 and 15 TL after the reached sample. For
        // PE the law times add 0.4 × TL = 144 s (360 + 144 = 504, 2520 + 144 = 2664, 5400 + 144 =
        // 5544), and steel adds nothing. N1 = ln(P1/P2)/ln(t2/t1) = ln(100/89)/ln(2664/504) ≈
        // 0.1165/1.6650 ≈ 0.06999.
        const std::vector<float> v = TestCurve(107, kStart, kReached, {{6, c.p1}, {42, c.p2}, {90, c.p3}});
        const PipeTestSeries series = MinuteSeries(v);
        ASSERT_FALSE(DataTooShort(series, Moments(series), c.material, airThreePoint));
        const PipeTestResult r = RunThreePointTest(series, Moments(series), c.material);
        ExpectLawTimes(r, c.times);
        EXPECT_NEAR(r.n1, c.n1, 5e-6) << c.p2;
        EXPECT_NEAR(r.n2, c.n2, 5e-6) << c.p2;
        EXPECT_EQ(r.grade, c.grade) << c.p2;
        EXPECT_FALSE(r.guardReplaced);
    }
}

TEST(PipeTestAnalysis, FourPointTestsOfPlasticPipesUseMultiplesOfTheTestLength)
{
    struct Case {
        int material;
        int air;
        std::vector<float> pressures;
        std::vector<double> times;
        double n1, f, ratio;
        int grade;
        GradeReason reason;
    };
    const Case cases[] = {
        {materialPe, airBelow4, {100, 88, 82}, {504, 3024, 7344}, 0.07135, 0.07959, 1.1155, gradePass, GradeReason::none},
        {materialPe, airBelow4, {100, 90, 80}, {504, 3024, 7344}, 0.05880, 0.13274, 2.2574, gradeFail,
         GradeReason::exponentAboveLimit},
        {materialPe, airBelow4, {100, 93, 86}, {504, 3024, 7344}, 0.04050, 0.08819, 2.1774, gradeFail,
         GradeReason::ratioAboveLimit},
        {materialPe, airBelow4, {100, 88, 90}, {504, 3024, 7344}, 0.07135, -0.02533, -0.3550, gradeFail,
         GradeReason::ratioBelowZero},
        // N1 = 0: the ratio divides by 0.000001.
        {materialPe, airBelow4, {100, 100, 95}, {504, 3024, 7344}, 0.0, 0.05781, 57808.1, gradeFail,
         GradeReason::ratioAboveLimit},
        {materialMediumPe, air4To6, {100, 88, 82, 80}, {504, 3024, 7344, 10944}, 0.07135, 0.06190, 0.8676, gradePass,
         GradeReason::none},
    };
    for (const Case& c : cases) {
        // Knots at 6, 48 and 120 samples lie 1, 8 and 20 TL after the reached sample, and a fourth
        // knot at 180 lies 30 TL after it. With the 144-s correction they give law times 504,
        // 3024, 7344 and 10944.
        std::vector<std::pair<int64_t, float>> knots = {{6, c.pressures[0]}, {48, c.pressures[1]}, {120, c.pressures[2]}};
        if (c.pressures.size() == 4) knots.push_back({180, c.pressures[3]});
        const std::vector<float> v = TestCurve(c.pressures.size() == 4 ? 197 : 137, kStart, kReached, knots);
        const PipeTestSeries series = MinuteSeries(v);
        ASSERT_FALSE(DataTooShort(series, Moments(series), c.material, c.air));
        const PipeTestResult r = RunFourPointTest(series, Moments(series), c.material, c.air);
        ExpectLawTimes(r, c.times);
        EXPECT_NEAR(r.n1, c.n1, 5e-6) << c.pressures[1];
        // With three points the check uses N2 = ln(P2/P3)/ln(t3/t2), for 88 and 82
        // ln(88/82)/ln(7344/3024) ≈ 0.07959, and the ratio N2/N1 ≈ 1.1155. With a fourth point it
        // uses N3 from points 3 and 4, ln(82/80)/ln(10944/7344) ≈ 0.0619, and N3/N1 ≈ 0.8676.
        EXPECT_NEAR(r.decidesOnN3 ? r.n3 : r.n2, c.f, 5e-6) << c.pressures[1];
        EXPECT_NEAR(r.ratio, c.ratio, 1e-4 * std::max(1.0, std::abs(c.ratio))) << c.pressures[1];
        EXPECT_EQ(r.grade, c.grade) << c.pressures[1];
        // When both the exponent and the ratio fail, as for 100, 90, 80, the exponent is given as
        // the reason.
        EXPECT_EQ(r.reason, c.reason) << c.pressures[1];
        EXPECT_EQ(r.correctionFactor, 0.4f);
    }
}

TEST(PipeTestAnalysis, PvcFourPointTestsUseFixedHoursWithoutCorrection)
{
    // PVC reads its points 1, 3, 5 and 8 hours after the reached sample with no correction, so N1
    // = ln(100/95)/ln(3) ≈ 0.04669 and N3 = ln(92/90)/ln(28800/18000) ≈ 0.04676.
    const std::vector<float> v = TestCurve(497, kStart, kReached, {{60, 100}, {180, 95}, {300, 92}, {480, 90}});
    const PipeTestSeries series = MinuteSeries(v);
    ASSERT_FALSE(DataTooShort(series, Moments(series), materialPvc, air4To6));
    const PipeTestResult r = RunFourPointTest(series, Moments(series), materialPvc, air4To6);
    ExpectLawTimes(r, {3600, 10800, 18000, 28800});
    EXPECT_NEAR(r.n1, 0.04669, 5e-6);
    EXPECT_NEAR(r.n3, 0.04676, 5e-6);
    EXPECT_EQ(r.grade, gradePass);
    EXPECT_EQ(r.correctionFactor, 0.0f);
    EXPECT_EQ(r.bandLow, 0.03f);
    EXPECT_EQ(r.bandHigh, 0.07f);

    // One sample fewer than the eight hours need.
    const std::vector<float> shorter(v.begin(), v.end() - 1);
    EXPECT_TRUE(DataTooShort(MinuteSeries(shorter), Moments(MinuteSeries(shorter)), materialPvc, air4To6));
}

TEST(PipeTestAnalysis, AShortTestLengthMovesTheThirdPointToOneHour)
{
    // TL 120 s: 20 * TL is 40 minutes, so the third point is read one hour after the reached time.
    std::vector<float> v = TestCurve(77, 14, 16, {{2, 100}, {16, 95}, {60, 90}});
    const PipeTestSeries series = MinuteSeries(v);
    const PipeTestMoments m = Moments(series, 14, 16);
    ASSERT_FALSE(DataTooShort(series, m, materialPe, airBelow4));
    const PipeTestResult r = RunFourPointTest(series, m, materialPe, airBelow4);
    ASSERT_EQ(r.points.size(), 3u);
    // The point lands 60 samples after the reached sample, and its law time adds 0.4 × 120 = 48 s
    // to 3600.
    EXPECT_EQ(r.points[2].index, 16 + 60);
    EXPECT_EQ(r.points[2].offset, 3600);
    EXPECT_NEAR(r.points[2].lawTime, 3648, 1e-3);
    EXPECT_EQ(r.points[2].pressure, 90.0f);
}

TEST(PipeTestAnalysis, DropRateTestsMeasureBarPerHour)
{
    struct Case {
        float p2;
        double rate;
        int grade;
        GradeReason reason;
    };
    const Case cases[] = {
        {98, 0.19608, gradePass, GradeReason::none},
        {97.9f, 0.20589, gradeFail, GradeReason::rateAboveLimit},
        {100.5f, -0.04902, gradeFail, GradeReason::rateBelowZero},
    };
    for (const Case& c : cases) {
        const std::vector<float> v = TestCurve(92, kStart, kReached, {{15, 100}, {75, c.p2}});
        const PipeTestSeries series = MinuteSeries(v);
        ASSERT_FALSE(DataTooShort(series, Moments(series), materialDuctileIron, airBelow4));
        const PipeTestResult r = RunDropRateTest(series, Moments(series));
        // The two readings lie 15 and 75 minutes after the reached sample, an hour apart. A drop
        // of 2 passes, a drop of 2.1 goes just past the 0.2 limit, and a rise gives a negative
        // rate.
        EXPECT_EQ(r.points[0].index, kReached + 15);
        EXPECT_EQ(r.points[1].index, kReached + 75);
        EXPECT_NEAR(r.rate, c.rate, 5e-6) << c.p2;
        EXPECT_EQ(r.grade, c.grade) << c.p2;
        EXPECT_EQ(r.reason, c.reason) << c.p2;
    }
}

TEST(PipeTestAnalysis, GradesTakeTheirLimitsAsPasses)
{
    struct ThreePoint {
        double n1, n2;
        int grade;
    };
    // From these cases: N1 below 0.04 is low, an exponent above 0.1 is high and an N2 above 0.15
    // fails. The values 0.04 and 0.1 themselves pass, and the high and fail grades win over a low
    // N1.
    for (const ThreePoint& c : std::initializer_list<ThreePoint>{{0.05, 0.05, gradePass},
                                                                 {0.04, 0.1, gradePass},
                                                                 {0.039, 0.05, gradeLowExponent},
                                                                 {0.05, 0.101, gradeHighExponent},
                                                                 {0.03, 0.12, gradeHighExponent},
                                                                 {0.15, 0.05, gradeHighExponent},
                                                                 {0.05, 0.151, gradeFail},
                                                                 {0.03, 0.16, gradeFail}})
        EXPECT_EQ(GradeThreePoint(c.n1, c.n2), c.grade) << c.n1 << " " << c.n2;

    struct Reasoned {
        double value;
        int grade;
        GradeReason reason;
    };
    for (const Reasoned& c : std::initializer_list<Reasoned>{{0.0, gradePass, GradeReason::none},
                                                              {1.25, gradePass, GradeReason::none},
                                                              {1.2501, gradeFail, GradeReason::ratioAboveLimit},
                                                              {-0.0001, gradeFail, GradeReason::ratioBelowZero}}) {
        // The reason starts at a different value, which shows that each call writes it, including
        // GradeReason::none on a pass.
        GradeReason reason = GradeReason::rateAboveLimit;
        // The second argument is the ratio, allowed from 0 up to 1.25. The third is the exponent
        // limit, which the first argument may reach but not pass, as 0.13 and 0.08 show below.
        EXPECT_EQ(GradeFourPoint(0.1, c.value, 0.13, reason), c.grade) << c.value;
        EXPECT_EQ(reason, c.reason) << c.value;
    }
    GradeReason reason = GradeReason::none;
    EXPECT_EQ(GradeFourPoint(0.13, 1.0, 0.13, reason), gradePass);
    EXPECT_EQ(GradeFourPoint(0.1301, 1.0, 0.13, reason), gradeFail);
    EXPECT_EQ(reason, GradeReason::exponentAboveLimit);
    EXPECT_EQ(GradeFourPoint(0.0801, 0.5, 0.08, reason), gradeFail);

    for (const Reasoned& c : std::initializer_list<Reasoned>{{0.0, gradePass, GradeReason::none},
                                                              {0.2, gradePass, GradeReason::none},
                                                              {0.2001, gradeFail, GradeReason::rateAboveLimit},
                                                              {-0.0001, gradeFail, GradeReason::rateBelowZero}}) {
        // Drop rates from 0 up to 0.2 pass; outside that range the reason tells which side failed.
        EXPECT_EQ(GradeDropRate(c.value, reason), c.grade) << c.value;
        EXPECT_EQ(reason, c.reason) << c.value;
    }
}

TEST(PipeTestAnalysis, PressuresOfZeroOrBelowAreGuarded)
{
    // Pressures of 0 and −3 become 0.0001, so the logarithms stay finite, and N2 taken from two
    // equal guarded pressures is 0.
    const std::vector<float> v = TestCurve(107, kStart, kReached, {{6, 100}, {42, 0}, {90, -3}});
    const PipeTestSeries series = MinuteSeries(v);
    const PipeTestResult r = RunThreePointTest(series, Moments(series), materialPe);
    EXPECT_TRUE(r.guardReplaced);
    EXPECT_EQ(r.points[1].pressure, 0.0001f);
    EXPECT_EQ(r.points[2].pressure, 0.0001f);
    EXPECT_TRUE(std::isfinite(r.n1));
    EXPECT_EQ(r.n2, 0.0);
}

TEST(PipeTestAnalysis, DataOneSampleShortOfTheNeededEndAreTooShort)
{
    struct Case {
        int material;
        int air;
        int64_t neededIndex;  // the sample of the needed end after the reached time
    };
    const Case cases[] = {
        {materialPe, airThreePoint, 90},     // 15 * TL
        {materialSteel, airThreePoint, 90},
        {materialPe, airBelow4, 120},        // 20 * TL
        {materialHighPe, air6To8, 270},      // 45 * TL
        {materialPvc, airBelow4, 300},       // 5 hours
        {materialPvc, air6To8, 600},         // 10 hours
        {materialAsbestosCement, airBelow4, 75},  // 4500 s
    };
    for (const Case& c : cases) {
        for (int64_t extra : {0, 1}) {
            // A series of reached + needed samples ends one index short of the needed sample and
            // is too short; one more sample makes it long enough.
            const std::vector<float> v(size_t(kReached + c.neededIndex + extra), 100.0f);
            const PipeTestSeries series = MinuteSeries(v);
            EXPECT_EQ(DataTooShort(series, Moments(series), c.material, c.air), extra == 0)
                << c.material << " " << c.air << " " << extra;
        }
    }
    // With a TL of one sample the plastics need at least one hour.
    const std::vector<float> v(size_t(kReached + 60), 100.0f);
    // Moments 15 and 16 give a TL of 60 s, and 45 TL is under an hour; 76 samples end at reached +
    // 59, short of the hour.
    EXPECT_TRUE(DataTooShort(MinuteSeries(v), Moments(MinuteSeries(v), 15, 16), materialPe, air6To8));
}

TEST(PipeTestAnalysis, TheNeededEndIsCountedIn64Bits)
{
    // Reached in 2037 with a TL of half a year: 45 * TL lies decades past 2038.
    const int32_t start = 2'120'000'000;
    const int32_t halfYear = 182 * 86400;
    const std::vector<float> v(3, 100.0f);
    const PipeTestSeries series{v, start, halfYear};
    const PipeTestMoments m = *CheckMoments(series, start, start + int64_t(halfYear));
    // The needed end is reached plus 45 TL: 46 × 15 724 800 = 723 340 800, and adding 2 120 000
    // 000 gives 2 843 340 800, past the 2 147 483 647 a signed 32-bit value holds.
    EXPECT_EQ(NeededEnd(m, materialPe, air6To8), int64_t(start) + 46 * int64_t(halfYear));
    EXPECT_TRUE(DataTooShort(series, m, materialPe, air6To8));
}

TEST(PipeTestAnalysis, ThePredictionUsesTheLastSample)
{
    // Reached at sample 16 with 112, last sample an hour later.
    const std::vector<float> v = Curve(77, {{0, 50}, {10, 50}, {16, 112}, {76, 90}});
    const PipeTestSeries series = MinuteSeries(v);
    // With 0 as the third argument the exponent is 0.1 and the needed end lies 15 TL = 5400 s
    // after the reached sample; 1 gives a higher prediction from the same last sample.
    const Prediction ductile = RunPrediction(series, Moments(series), 0);
    EXPECT_NEAR(ductile.predicted, 80.8576, 5e-5);
    EXPECT_EQ(ductile.exponent, 0.1);
    EXPECT_EQ(ductile.lastTime, MinuteTime(76));
    EXPECT_EQ(ductile.lastValue, 90.0f);
    EXPECT_EQ(ductile.neededEnd, MinuteTime(16) + 15 * 360);
    EXPECT_NEAR(RunPrediction(series, Moments(series), 1).predicted, 98.3148, 5e-5);

    // Reached at the last sample: the prediction is the reached pressure.
    EXPECT_NEAR(RunPrediction(series, Moments(series, 0, 76), 0).predicted, 90.0, 1e-9);
}

TEST(PipeTestAnalysis, TurningPointWalksStopAtTheEndsOfTheData)
{
    struct Case {
        std::vector<float> values;
        int64_t start, reached;
        int64_t valley, peak;
    };
    const Case cases[] = {
        {{1, 2, 3, 2, 1}, 0, 2, 0, 2},          // start at the first sample in a rise
        {{5, 3, 2, 4, 6, 5}, 1, 4, 2, 4},       // the valley lies ahead of the start
        {{1, 2, 3, 4, 5}, 2, 4, 0, 4},          // back to the first sample; peak at the last
        {{3, 1, 1, 2, 5, 4}, 2, 4, 2, 4},       // a level start stays
        {{1, 2, 3, 4, 3}, 0, 1, 0, 3},          // the peak lies ahead of the reached time
        {{1, 2, 3, 4}, 0, 1, 0, 3},             // ... up to the last sample
        {{1, 5, 4, 3}, 0, 3, 0, 1},             // the peak lies behind the reached time
        {{5, 4, 3, 2, 1}, 0, 4, 4, 0},          // valley at the last sample, peak at the first
        {{2, 2, 2}, 0, 2, 2, 2},
    };
    for (const Case& c : cases) {
        const PipeTestSeries series = MinuteSeries(c.values);
        // In every case here the valley and peak walks stop at the first and last samples, whether
        // the turning point lies behind or ahead of the given moment.
        const TurningPoints t = FindTurningPoints(series, Moments(series, c.start, c.reached));
        EXPECT_EQ(t.valley, c.valley) << ::testing::PrintToString(c.values);
        EXPECT_EQ(t.peak, c.peak) << ::testing::PrintToString(c.values);
    }
}

TEST(PipeTestAnalysis, TheCorrectionFactorFollowsTheMaterial)
{
    // Every material index below kPipeMaterials is checked: the factor is 0.4 up to materialHighPe
    // and 0 after it. Below 4 the factor is shown only up to materialPvc, and it is always shown
    // for the three-point test.
    for (int material = 0; material < kPipeMaterials; ++material) {
        EXPECT_EQ(CorrectionFactorOf(material), material <= materialHighPe ? 0.4f : 0.0f) << material;
        EXPECT_EQ(CorrectionFactorShown(material, airBelow4), material <= materialPvc) << material;
        EXPECT_TRUE(CorrectionFactorShown(material, airThreePoint)) << material;
    }
}
