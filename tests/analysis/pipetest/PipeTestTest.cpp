/*
 * Checks the pipe-test analysis from a chosen start and reached moment through to the rows of its
 * report, the prompts and questions it raises, and what a run hands on. The PipeTestRun fixture
 * builds a new CPipeTest over a minute series for each Run, from a PipeTestChoice naming the
 * material, the air-content item and the two moments. ReportRows flattens the report into Row
 * values, so a whole report compares in one EXPECT_EQ. The texts, prompts and questions are
 * fixture members that outlive each CPipeTest, so answers, scale and counters carry over between
 * runs in one test. HeadRows and Joined build the expected rows shared by tests whose moments are
 * samples 10 and 16.
 */
#include "analysis/pipetest/PipeTest.h"

#include <gtest/gtest.h>

#include <deque>

#include "analysis/pipetest/PipeTestFixture.h"
#include "analysis/pipetest/PipeTestReportRows.h"
#include "analysis/pipetest/PipeTestRun.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/ScriptedPrompts.h"

namespace {

// A report row as the tests write it: "-" stands for a null text.
struct Row {
    std::string label;
    std::string value;
    // Defaults to reportPlain, so most expected rows give only a label and a value.
    int style = reportPlain;
    // Defaulted equality lets EXPECT_EQ compare whole row vectors, and the operator<< below makes
    // gtest print a mismatching row as label, value and style.
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << "{\"" << row.label << "\", \"" << row.value << "\", " << row.style << "}";
}

// A null label or value becomes "-", so a null text and a literal "-" text compare equal here.
std::vector<Row> Rows(const PipeTestReport& report)
{
    std::vector<Row> rows;
    for (const PipeTestReportRow& r : report.rows) rows.push_back({r.label.value_or("-"), r.value.value_or("-"), r.style});
    return rows;
}

// Each answer is an optional: an empty one makes the question return false, as a cancel does, and
// leaves the out parameter as it was. The counters go up on every ask, answered or not.
class ScriptedQuestions : public IPipeTestQuestions {
public:
    bool AskPredictionConstraint(int& constraint) override
    {
        ++predictionsAsked;
        if (!constraintAnswer) return false;
        constraint = *constraintAnswer;
        return true;
    }
    bool AskReason(std::string& reason) override
    {
        ++reasonsAsked;
        if (!reasonAnswer) return false;
        reason = *reasonAnswer;
        return true;
    }
    std::optional<int> constraintAnswer;
    std::optional<std::string> reasonAnswer;
    int predictionsAsked = 0;
    int reasonsAsked = 0;
};

class PipeTestRun : public ::testing::Test {
protected:
    // Runs on the curve with the moments at samples startIndex and reachedIndex.
    bool Run(const std::vector<float>& values, int material, int air, int64_t startIndex = 10, int64_t reachedIndex = 16)
    {
        // test_ is replaced here, so the report of an earlier Run is dropped before the new run
        // starts.
        values_ = values;
        test_ = std::make_unique<CPipeTest>(MinuteSeries(values_), "S0001", texts_, prompts_, questions_);
        PipeTestChoice choice;
        choice.material = material;
        choice.airContent = air;
        // The item's text is found by matching its number in AirContentItems for the material. If
        // the material does not offer that number, airContentText keeps its default.
        for (const auto& [text, item] : AirContentItems(material, texts_))
            if (item == air) choice.airContentText = text;
        // MinuteTime turns a sample index into a time, so sample 10 shows as 00:10:00 in the rows.
        choice.start = MinuteTime(startIndex);
        choice.reached = MinuteTime(reachedIndex);
        choice.location = "Mill Lane";
        return test_->Run(choice);
    }
    // A run without a report gives no rows instead of dereferencing a null report.
    std::vector<Row> ReportRows() const { return test_->Report() ? Rows(*test_->Report()) : std::vector<Row>{}; }

    FakePipeTestTexts texts_;
    ScriptedPrompts prompts_;
    ScriptedQuestions questions_;
    std::vector<float> values_;
    std::unique_ptr<CPipeTest> test_;
};

// The head rows of a test from sample 10 (50) to sample 16 (100), without a reason.
std::vector<Row> HeadRows(const std::string& verdict, const std::string& note, int style, const std::string& material,
                          const std::string& correction)
{
    // Expects a valley of 50 at sample 10 and a peak of 100 at sample 16, a null separator row,
    // and a loading time of 16 - 10 = 6 minutes. The verdict row comes first because no reason
    // rows are added.
    return {
        {verdict, note, style},
        {"Date", "day 19675"},
        {"Site", "S0001"},
        {"Location:", "Mill Lane"},
        {"Pipe material", material},
        {"Valley", "00:10:00  50.000000  m"},
        {"Peak", "00:16:00  100.000000  m"},
        {"-", "-"},
        {"Start", "00:10:00  50.000000  m"},
        {"Pressure reached", "00:16:00  100.000000  m"},
        {"Loading time (TL)", "6 minutes "},
        {"Correction factor", correction},
    };
}

// head is taken by value, so the caller's vector is left untouched while the test rows are
// appended.
std::vector<Row> Joined(std::vector<Row> head, const std::vector<Row>& test)
{
    head.insert(head.end(), test.begin(), test.end());
    return head;
}

}  // namespace

TEST_F(PipeTestRun, AThreePointTestWritesItsExponentsAndPressures)
{
    // The pressure points are offsets from the reached sample 16: 16 + 6, 16 + 42 and 16 + 90 give
    // the 00:22:00, 00:58:00 and 01:46:00 rows. The curve's 107 samples end at sample 106, the
    // last point.
    ASSERT_TRUE(Run(TestCurve(107, 10, 16, {{6, 100}, {42, 89}, {90, 84.5f}}), materialPe, airThreePoint));
    const std::string pass = "The pipe held its pressure.";
    EXPECT_EQ(ReportRows(), Joined(HeadRows("PASS", pass, reportPass, "Polyethylene (PE)", "0.400000"),
                                   {
                                       {"Result", "PASS"},
                                       {"Test 1", "N1 = 0.070 (limits 0.04 to 0.15)"},
                                       {"Test 2", "N2 = 0.071 (limits 0.04 to 0.15)"},
                                       {"Pressure 1 at 00:22:00", "100.000000  m"},
                                       {"Pressure 2 at 00:58:00", "89.000000  m"},
                                       {"Pressure 3 at 01:46:00", "84.500000  m"},
                                   }));
    // Only the verdict row is fixed when no reason is asked. The drop-rate test with a reason has
    // 3 fixed rows.
    EXPECT_EQ(test_->Report()->fixedRows, 1);
    // Neither an error nor the clamp notice for pressures of 0 or below is raised on a good curve.
    EXPECT_TRUE(prompts_.asked.empty());
    EXPECT_EQ(questions_.reasonsAsked, 0);
}

TEST_F(PipeTestRun, FourPointTestsWriteTheirBandsAndRatio)
{
    // With an air-content item chosen, the report adds the air-content row, an empty reason row,
    // exponents with their limits, and the ratio. Pressures print with three decimals here and
    // with six in the three-point test. The ratio is not the quotient of the printed, rounded
    // exponents: 0.080 / 0.071 would be 1.127.
    ASSERT_TRUE(Run(TestCurve(137, 10, 16, {{6, 100}, {48, 88}, {120, 82}}), materialPe, airBelow4));
    EXPECT_EQ(ReportRows(),
              Joined(HeadRows("PASS", "The pipe held its pressure.", reportPass, "Polyethylene (PE)", "0.400000"),
                     {
                         {"Air content", "TL * 20 (<4%)"},
                         {"Result", "PASS"},
                         {"-", ""},
                         {"N1 (P2->P1) exponent", "0.071  (limits 0.070 -> 0.090)"},
                         {"N2 (P3->P2) exponent", "0.080  (limits 0.070 -> 0.090)"},
                         {"N2/N1:", "1.116  (limits 0 -> 1.25)"},
                         {"Pressure 1 at 00:22:00", "100.000  m"},
                         {"Pressure 2 at 01:04:00", "88.000  m"},
                         {"Pressure 3 at 02:16:00", "82.000  m"},
                     }));

    // With a fourth pressure, the ratio row becomes N3/N1. N2 is printed without limits, and the
    // limits go on N1 and N3.
    ASSERT_TRUE(Run(TestCurve(197, 10, 16, {{6, 100}, {48, 88}, {120, 82}, {180, 80}}), materialMediumPe, air4To6));
    EXPECT_EQ(ReportRows(),
              Joined(HeadRows("PASS", "The pipe held its pressure.", reportPass, "Medium-density PE", "0.400000"),
                     {
                         {"Air content", "TL * 30 (4 - 6%)"},
                         {"Result", "PASS"},
                         {"-", ""},
                         {"N1 (P2->P1) exponent", "0.071  (limits 0.070 -> 0.090)"},
                         {"N2 (P3->P2) exponent", "0.080"},
                         {"N3 (P4->P3) exponent", "0.062  (limits 0.070 -> 0.090)"},
                         {"N3/N1:", "0.868  (limits 0 -> 1.25)"},
                         {"Pressure 1 at 00:22:00", "100.000  m"},
                         {"Pressure 2 at 01:04:00", "88.000  m"},
                         {"Pressure 3 at 02:16:00", "82.000  m"},
                         {"Pressure 4 at 03:16:00", "80.000  m"},
                     }));
}

TEST_F(PipeTestRun, FailedFourPointTestsSayWhy)
{
    struct Case {
        std::vector<float> pressures;
        std::string n1Row;
        std::string reason;
    };
    // Each case pairs three pressures with the expected N1 row and the cause printed in the reason
    // row. An N1 of 0.000 with a falling third pressure is still reported as a ratio above 1.25.
    const Case cases[] = {
        {{100, 90, 80}, "0.059  (limits 0.070 -> 0.090)", "(Exponent N2 > 0.13)"},
        {{100, 93, 86}, "0.041  (limits 0.070 -> 0.090)", "(Ratio N2/N1 > 1.25)"},
        {{100, 88, 90}, "0.071  (limits 0.070 -> 0.090)", "(Ratio N2/N1 < 0)"},
        {{100, 100, 95}, "0.000  (limits 0.070 -> 0.090)", "(Ratio N2/N1 > 1.25)"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Run(TestCurve(137, 10, 16, {{6, c.pressures[0]}, {48, c.pressures[1]}, {120, c.pressures[2]}}),
                        materialPe, airBelow4));
        const std::vector<Row> rows = ReportRows();
        // 12 head rows plus air content, result, reason, N1, N2, ratio and three pressures make
        // 21. That puts the result row at 13, the reason at 14 and N1 at 15.
        ASSERT_EQ(rows.size(), 21u);
        EXPECT_EQ(rows[0], (Row{"FAIL", "The pipe did not hold its pressure.", reportFail}));
        EXPECT_EQ(rows[13], (Row{"Result", "FAIL"}));
        EXPECT_EQ(rows[14], (Row{"-", c.reason}));
        EXPECT_EQ(rows[15].value, c.n1Row);
    }

    // PVC names its own exponent limit.
    ASSERT_TRUE(Run(TestCurve(497, 10, 16, {{60, 100}, {180, 85}, {300, 78}, {480, 70}}), materialPvc, air4To6));
    EXPECT_EQ(ReportRows()[14], (Row{"-", "(Exponent N3 > 0.08)"}));
    EXPECT_EQ(ReportRows()[11], (Row{"Correction factor", "0.000000"}));
    EXPECT_EQ(ReportRows()[12], (Row{"Air content", "8 hours (4 - 6%)"}));
}

TEST_F(PipeTestRun, ADropRateTestWithAReasonHasThreeFixedRows)
{
    // Chosen start at sample 8 on the level before the rise: the valley is sample 10.
    questions_.reasonAnswer = "Valve opened late";
    // The chosen start, sample 8, is not the valley, and the reason question is asked. The same
    // happens with start 12 in the cancelled-reason test.
    ASSERT_TRUE(Run(TestCurve(92, 10, 16, {{15, 100}, {75, 97.9f}}), materialDuctileIron, airBelow4, 8, 16));
    EXPECT_EQ(questions_.reasonsAsked, 1);
    // The verdict row and the two reason rows at the top are fixed. The loading time becomes 16 -
    // 8 = 8 minutes, measured from the chosen start, not the valley.
    EXPECT_EQ(test_->Report()->fixedRows, 3);
    // The 2.1 m drop over the hour between the points at 00:31:00 and 01:31:00 shows as 0.206
    // Bar/h, above the 0.2 limit. The 2.0 m drop in the next test shows 0.196 and passes.
    EXPECT_EQ(ReportRows(), (std::vector<Row>{
                                {"FAIL", "The pipe did not hold its pressure.", reportFail},
                                {"Pipe Test", "Reason", reportReason},
                                {"Reason:", "Valve opened late", reportReason},
                                {"Date", "day 19675"},
                                {"Site", "S0001"},
                                {"Location:", "Mill Lane"},
                                {"Pipe material", "Ductile iron"},
                                {"Valley", "00:10:00  50.000000  m"},
                                {"Peak", "00:16:00  100.000000  m"},
                                {"-", "-"},
                                {"Start", "00:08:00  50.000000  m"},
                                {"Pressure reached", "00:16:00  100.000000  m"},
                                {"Loading time (TL)", "8 minutes "},
                                {"Correction factor", "0.000000"},
                                {"Result", "FAIL"},
                                {"-", "(Pressure drop rate > 0.2 Bar/h)"},
                                {"Pressure drop rate", "0.206 Bar/h  (limits 0 -> 0.2 Bar/h)"},
                                {"Pressure 1 at 00:31:00", "100.000000  m"},
                                {"Pressure 2 at 01:31:00", "97.900000  m"},
                            }));
}

TEST_F(PipeTestRun, APassedDropRateTestHasAnEmptyReasonRow)
{
    texts_.scale = 0.1f;  // the report shows displayed values
    ASSERT_TRUE(Run(TestCurve(92, 10, 16, {{15, 100}, {75, 98}}), materialSteel, airBelow4));
    const std::vector<Row> rows = ReportRows();
    // Without an air-content row, 12 head rows plus result, an empty reason, the drop rate and two
    // pressures make 17.
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0], (Row{"PASS", "The pipe held its pressure.", reportPass}));
    EXPECT_EQ(rows[9], (Row{"Pressure reached", "00:16:00  10.000000  m"}));
    EXPECT_EQ(rows[13], (Row{"-", ""}));
    // The scale of 0.1 divides the shown pressures (100 becomes 10.000000) but leaves the drop
    // rate at 0.196.
    EXPECT_EQ(rows[14], (Row{"Pressure drop rate", "0.196 Bar/h  (limits 0 -> 0.2 Bar/h)"}));
    EXPECT_EQ(rows[16], (Row{"Pressure 2 at 01:31:00", "9.800000  m"}));
}

// A pressure of 61.4 m is a float of 61.400002: the report shows the figure, not the noise.
TEST_F(PipeTestRun, ReportedPressuresShowTheirFiguresWithoutFloatNoise)
{
    ASSERT_TRUE(Run(TestCurve(92, 10, 16, {{15, 61.4f}, {75, 61.3f}}), materialSteel, airBelow4));
    const std::vector<Row> rows = ReportRows();
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[15], (Row{"Pressure 1 at 00:31:00", "61.400000  m"}));
    EXPECT_EQ(rows[16], (Row{"Pressure 2 at 01:31:00", "61.300000  m"}));

    // Scaling to 184.2 and 183.9 checks that the scaled figures, too, print without float noise.
    texts_.scale = 3.0f;  // 184.2 and 183.9 as displayed
    ASSERT_TRUE(Run(TestCurve(92, 10, 16, {{15, 61.4f}, {75, 61.3f}}), materialSteel, airBelow4));
    EXPECT_EQ(ReportRows()[15].value, "184.200000  m");
    EXPECT_EQ(ReportRows()[16].value, "183.900000  m");
}

TEST_F(PipeTestRun, DataEndingEarlyOfferThePrediction)
{
    // Reached at sample 16 with 112; the last sample an hour later. Plastic, 20 * TL: too short.
    const std::vector<float> v = Curve(77, {{0, 50}, {10, 50}, {16, 112}, {76, 90}});
    // Answer 0 picks the ductile constraint with exponent 0.1, and answer 1 further down picks the
    // plastic one with 0.04. Both predict from the last value, 90 at 01:16:00.
    questions_.constraintAnswer = 0;
    ASSERT_TRUE(Run(v, materialPe, airBelow4));
    EXPECT_EQ(questions_.predictionsAsked, 1);
    // Only the first row of the prediction report is fixed, as in a full test without a reason.
    EXPECT_EQ(test_->Report()->fixedRows, 1);
    EXPECT_EQ(ReportRows(), (std::vector<Row>{
                                {"-", "Predicted Pressure"},
                                {"Loading time (TL)", "6 minutes "},
                                {"Time of prediction", "01:46:00  day 19675"},
                                {"-", "-"},
                                {"Prediction", "-"},
                                {"Constraint", "Ductile pipe (0.1)"},
                                {"Exponent", "0.100000"},
                                {"Last value (01:16:00 day 19675)", "90.000000  m"},
                                {"Predicted pressure (01:16:00 day 19675)", "80.857570  m"},
                            }));

    questions_.constraintAnswer = 1;
    ASSERT_TRUE(Run(v, materialPvc, air6To8));
    EXPECT_EQ(ReportRows()[5], (Row{"Constraint", "Plastic pipe (0.04)"}));
    EXPECT_EQ(ReportRows()[6], (Row{"Exponent", "0.040000"}));
    EXPECT_EQ(ReportRows()[8], (Row{"Predicted pressure (01:16:00 day 19675)", "98.314840  m"}));
    EXPECT_EQ(questions_.reasonsAsked, 0);

    // A cancelled prediction keeps the dialog open without a report.
    questions_.constraintAnswer.reset();
    // The prediction is the only question here. Cancelling it makes Run return false and leaves no
    // report.
    EXPECT_FALSE(Run(v, materialPe, airBelow4));
    EXPECT_FALSE(test_->Report());
}

TEST_F(PipeTestRun, RefusedMomentsKeepTheDialogOpen)
{
    const std::vector<float> v = TestCurve(107, 10, 16, {{6, 100}, {42, 89}, {90, 84.5f}});
    struct Case {
        int64_t start, reached;
    };
    // The cases are a start after the reached moment, a start equal to it, a start before the
    // first sample, and a reached moment at index 107, one past the last sample. Each one raises
    // the same single error.
    for (const Case& c : {Case{16, 10}, Case{16, 16}, Case{-1, 16}, Case{10, 107}}) {
        // prompts_ outlives each run, so it is cleared to count this case's prompt alone.
        prompts_.asked.clear();
        EXPECT_FALSE(Run(v, materialPe, airThreePoint, c.start, c.reached)) << c.start << " " << c.reached;
        EXPECT_FALSE(test_->Report());
        ASSERT_EQ(prompts_.asked.size(), 1u);
        EXPECT_EQ(prompts_.asked[0].kind, "error");
        EXPECT_EQ(prompts_.asked[0].text, "The start of the test must lie before the time the pressure was reached.");
        EXPECT_EQ(prompts_.asked[0].caption, "Error");
    }
    EXPECT_EQ(questions_.predictionsAsked, 0);
}

TEST_F(PipeTestRun, ACancelledReasonClosesWithoutAReport)
{
    // Start 12 is not the valley, so the reason is asked. reasonAnswer is empty, so the question
    // is cancelled: Run still returns true, but no report is left.
    ASSERT_TRUE(Run(TestCurve(107, 10, 16, {{6, 100}, {42, 89}, {90, 84.5f}}), materialPe, airThreePoint, 12, 16));
    EXPECT_EQ(questions_.reasonsAsked, 1);
    EXPECT_FALSE(test_->Report());
}

TEST_F(PipeTestRun, AGuardedPressureIsReportedOnce)
{
    // Both the 0 and the -2 are clamped, yet only one notice is raised. Row 17 is the third
    // pressure: 12 head rows, then result, two exponents and three pressures.
    ASSERT_TRUE(Run(TestCurve(107, 10, 16, {{6, 100}, {42, 0}, {90, -2}}), materialPe, airThreePoint));
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "Pressures of 0 or below were taken as 0.0001.");
    EXPECT_EQ(ReportRows()[17], (Row{"Pressure 3 at 01:46:00", "0.000100  m"}));
}

TEST_F(PipeTestRun, MomentsAtTheEndsOfTheDataRunClean)
{
    // Start at the first sample; the data are long enough for the test.
    ASSERT_TRUE(Run(TestCurve(97, 0, 6, {{6, 100}, {42, 89}, {90, 84.5f}}), materialPe, airThreePoint, 0, 6));
    ASSERT_TRUE(test_->Report());
    EXPECT_EQ(ReportRows()[5], (Row{"Valley", "00:00:00  50.000000  m"}));

    // Reached at the last sample: the prediction.
    questions_.constraintAnswer = 0;
    const std::vector<float> rise = Curve(20, {{0, 50}, {19, 100}});
    // Reached at sample 19, the last of 20, leaves no data after it, so the prediction runs. Its
    // predicted pressure equals the last value, 100.
    ASSERT_TRUE(Run(rise, materialSteel, airBelow4, 0, 19));
    EXPECT_EQ(ReportRows()[8], (Row{"Predicted pressure (00:19:00 day 19675)", "100.000000  m"}));
}

TEST(PipeTestTexts, TheDurationNamesEachPartAboveZero)
{
    const FakePipeTestTexts texts;
    // Only the parts above zero are named, each followed by a space, with singular units for 1.
    // Hours are not folded into larger units (100 hours), and 0 gives an empty text.
    const std::pair<int64_t, const char*> cases[] = {
        {3725, "1 hour 2 minutes 5 seconds "},
        {3600, "1 hour "},
        {59, "59 seconds "},
        {7260, "2 hours 1 minute "},
        {0, ""},
        {100 * 3600 + 1, "100 hours 1 second "},
        {2 * 3600 + 120 + 2, "2 hours 2 minutes 2 seconds "},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(DurationText(seconds, texts), text) << seconds;
}

TEST(PipeTestTexts, VerdictsAndAirContentItems)
{
    const FakePipeTestTexts texts;
    EXPECT_EQ(GetVerdictText(gradePass, texts), "PASS");
    EXPECT_EQ(GetVerdictText(gradeLowExponent, texts), "FAIL (retest)");
    EXPECT_EQ(GetVerdictText(gradeHighExponent, texts), "FAIL (retest)");
    EXPECT_EQ(GetVerdictText(gradeFail, texts), "FAIL");
    // The low- and high-exponent grades share both the verdict text and the note.
    EXPECT_EQ(GetVerdictNote(gradeLowExponent, texts), GetVerdictNote(gradeHighExponent, texts));
    // Material numbers outside the known range, such as 7 and -1, give an empty name.
    EXPECT_EQ(MaterialName(7, texts), "");
    EXPECT_EQ(MaterialName(-1, texts), "");
    EXPECT_EQ(MaterialName(materialAsbestosCement, texts), "Asbestos cement");

    using Items = std::vector<std::pair<std::string, int>>;
    // Each item pairs a text with its number. The "TL * 15 ( - )" item is number 3 for all three
    // materials, so steel's numbers are 0 and 3, not contiguous.
    EXPECT_EQ(AirContentItems(materialHighPe, texts),
              (Items{{"TL * 20 (<4%)", 0}, {"TL * 30 (4 - 6%)", 1}, {"TL * 45 (6 - 8%)", 2}, {"TL * 15 ( - )", 3}}));
    EXPECT_EQ(AirContentItems(materialPvc, texts),
              (Items{{"5 hours (< 4%)", 0}, {"8 hours (4 - 6%)", 1}, {"10 hours (6 - 8%)", 2}, {"TL * 15 ( - )", 3}}));
    EXPECT_EQ(AirContentItems(materialSteel, texts), (Items{{"1 hour", 0}, {"TL * 15 ( - )", 3}}));
}

// What OK hands on: nothing while the dialog stays open, nothing after a cancelled reason, else
// a copy of the tested series, marked as made by a tool, carrying the report to a new
// pipe-test window that shows it.
TEST_F(PipeTestRun, ARunHandsACopyCarryingTheReportToANewPipeTestWindow)
{
    const CWordTable words;
    const SeriesSettings settings;
    CGraphSeries tested(seriesTime, settings);
    SeriesValues& v = tested.Values();
    v.values = TestCurve(137, 10, 16, {{6, 100}, {48, 88}, {120, 82}});
    // count is set to match the filled values, and the start and interval give the sample times
    // that MinuteTime indexes.
    v.count = int32_t(v.values.size());
    v.interval = kMinute;
    v.start = kDay;
    tested.Channel().siteCode = "S0001";
    tested.Channel().origin = SeriesOrigin::loggerDataFile;
    // The pipe-test services carry the words, prompts and settings. The test passes a null pointer
    // and an empty value for the last two.
    const AnalysisRunServices services{words, prompts_, settings, nullptr, {}};
    PipeTestChoice choice;
    choice.airContent = airThreePoint;

    // Each case gives the start, whether the run ends the dialog (done), and whether a copy of the
    // series is handed on.
    const struct {
        int64_t start;
        bool done;
        bool copied;
    } cases[] = {
        {MinuteTime(16), false, false},  // the start is not before the reached time
        {MinuteTime(12), true, false},   // the reason is asked and cancelled
        {MinuteTime(10), true, true},
    };
    for (const auto& c : cases) {
        choice.start = c.start;
        choice.reached = MinuteTime(16);
        const PipeTestOutcome outcome = RunPipeTest({tested, texts_}, choice, services, questions_);
        EXPECT_EQ(outcome.done, c.done) << c.start;
        ASSERT_EQ(outcome.result.series.size(), c.copied ? 1u : 0u) << c.start;
        if (!c.copied) continue;
        // The copy keeps the tested values but its origin becomes madeByTool. It carries the
        // report itself, whose row 2 is the Site row.
        const CGraphSeries& copy = *outcome.result.series[0];
        EXPECT_EQ(copy.Values().values, v.values);
        EXPECT_EQ(copy.Channel().origin, SeriesOrigin::madeByTool);
        ASSERT_TRUE(copy.GetPipeTestReport());
        EXPECT_EQ(copy.GetPipeTestReport()->rows[2].value, "S0001");
        EXPECT_TRUE(outcome.result.window.newWindow);
        EXPECT_EQ(outcome.result.window.type, resultPipeTest);
        EXPECT_TRUE(outcome.result.showReport);
        EXPECT_TRUE(outcome.result.newWindowWhenFull);
    }
    // Only the start-12 case reaches the reason question. Start 16 is refused before it, and start
    // 10 is the valley.
    EXPECT_EQ(questions_.reasonsAsked, 1);
}
