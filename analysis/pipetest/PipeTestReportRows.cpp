/*
 * Turns the numbers of a pipe test into labelled report rows, taking every word from
 * IPipeTestTexts. TestRows picks the rows of the test kind in the result. BuildReport places the
 * verdict row and any reason rows first, counts them in fixedRows, then adds the head rows and the
 * test rows last. BuildPredictionReport builds the separate report used when the data end before
 * the needed end. Stored pressures pass through Shown, so a float is written as its display value
 * without noise.
 */
#include "analysis/pipetest/PipeTestReportRows.h"

#include <array>

#include "analysis/pipetest/PipeTestTexts.h"
#include "datastore/services/NumberText.h"
#include "datastore/words/TextFormat.h"

namespace {

constexpr int kLocationWord = 128;
constexpr int kSecondsWord = 193;
constexpr int kMinutesWord = 194;
constexpr int kSecondWord = 1435;
constexpr int kMinuteWord = 1436;
constexpr int kHourWord = 1437;
constexpr int kMaterialWord = 1121;
constexpr int kCorrectionWord = 1124;
constexpr int kDateWord = 1126;
constexpr int kSiteWord = 1128;
constexpr int kHoursWord = 1129;
constexpr int kTestLengthWord = 1130;
constexpr int kResultWord = 1131;
constexpr int kTest1Word = 1132;
constexpr int kTest2Word = 1133;
constexpr std::array kPressureWords = {1134, 1135, 1136, 1452};
constexpr int kConstraintWord = 1138;
constexpr int kConstraint0Word = 1139;
constexpr int kConstraint1Word = 1140;
constexpr int kLastValueWord = 1141;
constexpr int kPredictedWord = 1142;
constexpr int kPredictionWord = 1143;
constexpr int kExponentRowWord = 1144;
constexpr int kN1Word = 1145;
constexpr int kN2Word = 1451;
constexpr int kExponentWord = 1453;
constexpr int kDropRateWord = 1454;
constexpr int kLimitsWord = 1455;
constexpr std::array kMaterialWords = {1457, 1475, 1476, 1458, 1459, 1460, 1461};
constexpr int kAirContentWord = 1462;
constexpr int kExponentReasonWord = 1463;
constexpr int kRatioReasonWord = 1464;
constexpr int kVerdictFailWord = 1465;
constexpr int kVerdictRetestWord = 1466;
constexpr int kVerdictPassWord = 1467;
constexpr int kNoteFailWord = 1468;
constexpr int kNoteRetestWord = 1469;
constexpr int kNotePassWord = 1470;
constexpr int kPredictedPressureWord = 1472;
constexpr int kPredictionLengthWord = 1473;
constexpr int kPredictionTimeWord = 1474;
constexpr int kValleyWord = 1477;
constexpr int kPeakWord = 1478;
constexpr int kStartWord = 1479;
constexpr int kReachedWord = 1480;
constexpr int kReasonCaptionWord = 1481;
constexpr int kReasonWord = 1482;
constexpr int kReasonLabelWord = 1483;

using Row = PipeTestReportRow;

// The displayed value of a stored value as the report writes it: without the noise of its float.
double Shown(float stored, const IPipeTestTexts& texts) { return MeantValue(texts.DisplayValue(stored)); }

// Every report row except the verdict and reason rows uses the plain style. An empty optional
// leaves that side of the row blank.
Row Plain(std::optional<std::string> label, std::optional<std::string> value)
{
    return {std::move(label), std::move(value), reportPlain};
}

// "time  value  units" of a stored value at a time.
std::string MomentText(int64_t time, float stored, const IPipeTestTexts& texts)
{
    // Two blanks separate the time, the shown value and the units.
    return FormatText("%s  %f  %s", {texts.TimeOfDayText(time), Shown(stored, texts), texts.UnitsText()});
}

// The label of the pressure row of point `point`, with the time of the point.
std::string PressureLabel(size_t point, int64_t reached, const PressurePoint& p, const IPipeTestTexts& texts)
{
    // The label of point i uses the i-th pressure word as a format, filled with the time of day of
    // reached + offset. An offset of 600 names the time ten minutes after the reached moment.
    return FormatText(texts.Word(kPressureWords[point]), {texts.TimeOfDayText(reached + p.offset)});
}

std::string PressureValue(const char* format, const PressurePoint& p, const IPipeTestTexts& texts)
{
    return FormatText(format, {Shown(p.pressure, texts), texts.UnitsText()});
}

std::string BandText(double exponent, const PipeTestResult& r, const IPipeTestTexts& texts)
{
    // With exponent 0.0812 and a band from 0.04 to 0.15 this writes "0.081  (<limits word> 0.040
    // -> 0.150)".
    return FormatText("%.3f  (%s %.3f -> %.3f)", {exponent, texts.Word(kLimitsWord), r.bandLow, r.bandHigh});
}

std::vector<Row> ThreePointRows(const PipeTestResult& r, int64_t reached, const IPipeTestTexts& texts)
{
    std::vector<Row> rows;
    rows.push_back(Plain(texts.Word(kResultWord), GetVerdictText(r.grade, texts)));
    // The three-point rows pass the limits 0.04 and 0.15 as text into the N1 and N2 words'
    // formats.
    rows.push_back(Plain(texts.Word(kTest1Word), FormatText(texts.Word(kN1Word), {r.n1, "0.04", "0.15"})));
    rows.push_back(Plain(texts.Word(kTest2Word), FormatText(texts.Word(kN2Word), {r.n2, "0.04", "0.15"})));
    for (size_t i = 0; i < r.points.size(); ++i)
        rows.push_back(Plain(PressureLabel(i, reached, r.points[i], texts), PressureValue("%f  %s", r.points[i], texts)));
    return rows;
}

std::vector<Row> FourPointRows(const PipeTestResult& r, int64_t reached, const std::string& airContentText,
                               const IPipeTestTexts& texts)
{
    const std::string exponent = texts.Word(kExponentWord);
    std::vector<Row> rows;
    rows.push_back(Plain(texts.Word(kAirContentWord), airContentText));
    rows.push_back(Plain(texts.Word(kResultWord), GetVerdictText(r.grade, texts)));
    // This label-less row is empty when the grade has no reason.
    rows.push_back(Plain(std::nullopt, GradeReasonText(r, texts)));
    rows.push_back(Plain(FormatText("N1 (P2->P1) %s", {exponent}), BandText(r.n1, r, texts)));
    const std::string ratio = FormatText("%.3f  (%s 0 -> 1.25)", {r.ratio, texts.Word(kLimitsWord)});
    // When the grade rests on N3, N2 is shown bare and the band and the ratio row belong to N3.
    // Otherwise N2 carries the band and the ratio is N2/N1.
    if (r.decidesOnN3) {
        rows.push_back(Plain(FormatText("N2 (P3->P2) %s", {exponent}), FormatText("%.3f", {r.n2})));
        rows.push_back(Plain(FormatText("N3 (P4->P3) %s", {exponent}), BandText(r.n3, r, texts)));
        rows.push_back(Plain("N3/N1:", ratio));
    } else {
        rows.push_back(Plain(FormatText("N2 (P3->P2) %s", {exponent}), BandText(r.n2, r, texts)));
        rows.push_back(Plain("N2/N1:", ratio));
    }
    for (size_t i = 0; i < r.points.size(); ++i)
        rows.push_back(
            Plain(PressureLabel(i, reached, r.points[i], texts), PressureValue("%.3f  %s", r.points[i], texts)));
    return rows;
}

std::vector<Row> DropRateRows(const PipeTestResult& r, int64_t reached, const IPipeTestTexts& texts)
{
    std::vector<Row> rows;
    rows.push_back(Plain(texts.Word(kResultWord), GetVerdictText(r.grade, texts)));
    rows.push_back(Plain(std::nullopt, GradeReasonText(r, texts)));
    // The rate is written with three decimals against the fixed limits 0 and 0.2 bar per hour.
    rows.push_back(Plain(texts.Word(kDropRateWord),
                         FormatText("%.3f Bar/h  (%s 0 -> 0.2 Bar/h)", {r.rate, texts.Word(kLimitsWord)})));
    for (size_t i = 0; i < r.points.size(); ++i)
        rows.push_back(Plain(PressureLabel(i, reached, r.points[i], texts), PressureValue("%f  %s", r.points[i], texts)));
    return rows;
}

}  // namespace

std::string GetVerdictText(int grade, const IPipeTestTexts& texts)
{
    // Only gradePass and gradeFail have their own words. Grades 1 and 2 both take the retest word;
    // GetVerdictNote below follows the same rule.
    if (grade == gradePass) return texts.Word(kVerdictPassWord);
    return texts.Word(grade == gradeFail ? kVerdictFailWord : kVerdictRetestWord);
}

std::string GetVerdictNote(int grade, const IPipeTestTexts& texts)
{
    if (grade == gradePass) return texts.Word(kNotePassWord);
    return texts.Word(grade == gradeFail ? kNoteFailWord : kNoteRetestWord);
}

std::string MaterialName(int material, const IPipeTestTexts& texts)
{
    // A material outside 0 to 6 gives an empty name.
    if (material < 0 || material >= int(kMaterialWords.size())) return {};
    return texts.Word(kMaterialWords[size_t(material)]);
}

// Zero parts are skipped and each written part ends in a blank. 3725 s gives "1 <hour> 2 <minutes>
// 5 <seconds> ", while 0 or a negative count gives "".
std::string DurationText(int64_t seconds, const IPipeTestTexts& texts)
{
    struct Part {
        int64_t count;
        int one, many;  // the words for one and for more
    };
    const Part parts[] = {{seconds / 3600, kHourWord, kHoursWord},
                          {seconds % 3600 / 60, kMinuteWord, kMinutesWord},
                          {seconds % 60, kSecondWord, kSecondsWord}};
    std::string text;
    for (const Part& part : parts)
        if (part.count > 0)
            text += FormatText("%ld ", {long(part.count)}) + texts.Word(part.count == 1 ? part.one : part.many) + " ";
    return text;
}

std::string GradeReasonText(const PipeTestResult& r, const IPipeTestTexts& texts)
{
    // The names follow decidesOnN3, so the reason text matches the rows FourPointRows shows.
    const std::string exponent = r.decidesOnN3 ? "N3" : "N2";
    const std::string ratio = r.decidesOnN3 ? "N3/N1" : "N2/N1";
    switch (r.reason) {
    case GradeReason::none: return {};
    case GradeReason::exponentAboveLimit:
        // The limit is written with two decimals, e.g. "> 0.13)".
        return "(" + texts.Word(kExponentReasonWord) + " " + exponent + FormatText(" > %.2f)", {r.exponentLimit});
    case GradeReason::ratioAboveLimit: return "(" + texts.Word(kRatioReasonWord) + " " + ratio + " > 1.25)";
    case GradeReason::ratioBelowZero: return "(" + texts.Word(kRatioReasonWord) + " " + ratio + " < 0)";
    case GradeReason::rateAboveLimit: return "(" + texts.Word(kDropRateWord) + " > 0.2 Bar/h)";
    case GradeReason::rateBelowZero: return "(" + texts.Word(kDropRateWord) + " < 0 Bar/h)";
    }
    // Reached only for a reason value outside the listed cases.
    return {};
}

std::vector<PipeTestReportRow> TestRows(const PipeTestResult& result, int64_t reached,
                                        const std::string& airContentText, const IPipeTestTexts& texts)
{
    switch (result.kind) {
    case PipeTestKind::threePoint: return ThreePointRows(result, reached, texts);
    case PipeTestKind::fourPoint: return FourPointRows(result, reached, airContentText, texts);
    case PipeTestKind::dropRate: return DropRateRows(result, reached, texts);
    }
    return {};
}

PipeTestReport BuildReport(const PipeTestHead& head, std::vector<PipeTestReportRow> testRows,
                           const IPipeTestTexts& texts)
{
    PipeTestReport report;
    auto& rows = report.rows;
    // The first row holds the verdict and its note. Any grade other than pass, the retest grades
    // included, takes the fail style.
    rows.push_back({GetVerdictText(head.grade, texts), GetVerdictNote(head.grade, texts),
                    head.grade == gradePass ? reportPass : reportFail});
    // The two reason rows appear only when the head carries a reason, so fixedRows becomes 1 or 3.
    if (head.reason) {
        rows.push_back({texts.Word(kReasonCaptionWord), texts.Word(kReasonWord), reportReason});
        rows.push_back({texts.Word(kReasonLabelWord), *head.reason, reportReason});
    }
    report.fixedRows = int32_t(rows.size());
    const PipeTestMoments& m = head.moments;
    rows.push_back(Plain(texts.Word(kDateWord), texts.DateText(m.start)));
    rows.push_back(Plain(texts.Word(kSiteWord), head.siteCode));
    rows.push_back(Plain(texts.Word(kLocationWord), head.location));
    rows.push_back(Plain(texts.Word(kMaterialWord), MaterialName(head.material, texts)));
    rows.push_back(Plain(texts.Word(kValleyWord), MomentText(head.valleyTime, head.valleyValue, texts)));
    rows.push_back(Plain(texts.Word(kPeakWord), MomentText(head.peakTime, head.peakValue, texts)));
    // A blank row separates the curve's valley and peak from the chosen moments.
    rows.push_back(Plain(std::nullopt, std::nullopt));
    rows.push_back(Plain(texts.Word(kStartWord), MomentText(m.start, head.startValue, texts)));
    rows.push_back(Plain(texts.Word(kReachedWord), MomentText(m.reached, head.reachedValue, texts)));
    rows.push_back(Plain(texts.Word(kTestLengthWord), DurationText(m.TestLength(), texts)));
    // MeantValue removes the float noise from the factor before "%f" writes it, so 0.4 does not
    // show digits beyond its meaning.
    rows.push_back(Plain(texts.Word(kCorrectionWord), FormatText("%f", {MeantValue(head.correctionFactor)})));
    // The test rows go after the head rows and are moved, not copied, into the report.
    for (PipeTestReportRow& row : testRows) rows.push_back(std::move(row));
    return report;
}

PipeTestReport BuildPredictionReport(const Prediction& prediction, const PipeTestMoments& moments, int constraint,
                                     const IPipeTestTexts& texts)
{
    const std::string lastMoment = texts.TimeOfDayText(prediction.lastTime);
    const std::string lastDate = texts.DateText(prediction.lastTime);
    PipeTestReport report;
    // Only the title row is fixed. The length row is TL, and the time row shows the needed end r +
    // 15 * TL with its date.
    report.fixedRows = 1;
    report.rows = {
        Plain(std::nullopt, texts.Word(kPredictedPressureWord)),
        Plain(texts.Word(kPredictionLengthWord), DurationText(moments.TestLength(), texts)),
        Plain(texts.Word(kPredictionTimeWord), FormatText("%s  %s", {texts.TimeOfDayText(prediction.neededEnd),
                                                                       texts.DateText(prediction.neededEnd)})),
        Plain(std::nullopt, std::nullopt),
        Plain(texts.Word(kPredictionWord), std::nullopt),
        Plain(texts.Word(kConstraintWord), texts.Word(constraint == 1 ? kConstraint1Word : kConstraint0Word)),
        Plain(texts.Word(kExponentRowWord), FormatText("%f", {prediction.exponent})),
        Plain(FormatText(texts.Word(kLastValueWord), {lastMoment, lastDate}),
              FormatText("%f  %s", {Shown(prediction.lastValue, texts), texts.UnitsText()})),
        Plain(FormatText(texts.Word(kPredictedWord), {lastMoment, lastDate}),
              FormatText("%f  %s", {Shown(float(prediction.predicted), texts), texts.UnitsText()})),
    };
    return report;
}
