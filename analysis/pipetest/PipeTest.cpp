/*
 * Runs one pipe test. Run checks the moments, then chooses between a prediction and the test
 * fitting the material and air content; the numbers come from the analysis's free functions.
 * Finish and BuildResultTable turn a test's numbers into a report. Errors go through the prompts
 * and the two questions through the questions interface, so the class opens no dialog itself.
 * report_ is cleared at the start of Run and again in Finish, so it holds only the latest run's
 * report or null.
 */
#include "analysis/pipetest/PipeTest.h"

#include "analysis/pipetest/PipeTestReportRows.h"
#include "analysis/pipetest/PipeTestTexts.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/TextFormat.h"

namespace {

constexpr int kGuardWord = 1239;
constexpr int kMomentsRefusedWord = 1471;
constexpr int kHoursWord = 1129;
constexpr int kHourWord = 1437;
// Used without FormatText; it holds no placeholder or percent sign.
constexpr const char* kThreePointItem = "TL * 15 ( - )";

}  // namespace

std::vector<std::pair<std::string, int>> AirContentItems(int material, const IPipeTestTexts& texts)
{
    std::vector<std::pair<std::string, int>> items;
    // The same material range as IsPlastic in the analysis.
    if (material >= materialPe && material <= materialHighPe) {
        items = {{FormatText("TL * 20 (<4%%)", {}), airBelow4},
                 {FormatText("TL * 30 (4 - 6%%)", {}), air4To6},
                 {FormatText("TL * 45 (6 - 8%%)", {}), air6To8}};
    } else if (material == materialPvc) {
        const std::string hours = texts.Word(kHoursWord);
        items = {{FormatText("5 %s (< 4%%)", {hours}), airBelow4},
                 {FormatText("8 %s (4 - 6%%)", {hours}), air4To6},
                 {FormatText("10 %s (6 - 8%%)", {hours}), air6To8}};
    } else {
        // Any other material gets a single one-hour item, tagged airBelow4.
        items = {{FormatText("1 %s", {texts.Word(kHourWord)}), airBelow4}};
    }
    // The three-point item is offered for every material.
    items.emplace_back(kThreePointItem, airThreePoint);
    return items;
}

CPipeTest::CPipeTest(PipeTestSeries series, std::string siteCode, const IPipeTestTexts& texts, IPrompts& prompts,
                     IPipeTestQuestions& questions)
    : series_(series), siteCode_(std::move(siteCode)), texts_(texts), prompts_(prompts), questions_(questions)
{
}

void CPipeTest::ShowError(int word) { prompts_.Error(FormatText(texts_.Word(word), {}), "Error"); }

bool CPipeTest::Run(const PipeTestChoice& choice)
{
    report_.reset();
    const std::optional<PipeTestMoments> moments = CheckMoments(series_, choice.start, choice.reached);
    // Refused when start is not before reached, or when CheckMoments turns the moments down.
    if (choice.start >= choice.reached || !moments) {
        ShowError(kMomentsRefusedWord);
        return false;
    }
    // When the data end too early, a prediction replaces the test. Cancelling the constraint keeps
    // the dialog open, while a finished prediction closes it.
    if (DataTooShort(series_, *moments, choice.material, choice.airContent)) {
        int constraint = 0;
        if (!questions_.AskPredictionConstraint(constraint)) return false;
        RunPrediction(constraint, *moments);
        return true;
    }
    switch (ChosenTest(choice.material, choice.airContent)) {
    case PipeTestKind::threePoint: RunThreePointTest(choice, *moments); break;
    case PipeTestKind::fourPoint: RunFourPointTest(choice, *moments); break;
    case PipeTestKind::dropRate: RunDropRateTest(choice, *moments); break;
    }
    return true;
}

void CPipeTest::RunPrediction(int constraint, const PipeTestMoments& moments)
{
    // The :: prefix names the free function; inside the class, the unqualified name would find
    // this member.
    const Prediction prediction = ::RunPrediction(series_, moments, constraint);
    report_ = std::make_shared<PipeTestReport>(BuildPredictionReport(prediction, moments, constraint, texts_));
}

void CPipeTest::RunThreePointTest(const PipeTestChoice& choice, const PipeTestMoments& moments)
{
    Finish(::RunThreePointTest(series_, moments, choice.material), choice, moments);
}

void CPipeTest::RunFourPointTest(const PipeTestChoice& choice, const PipeTestMoments& moments)
{
    Finish(::RunFourPointTest(series_, moments, choice.material, choice.airContent), choice, moments);
}

void CPipeTest::RunDropRateTest(const PipeTestChoice& choice, const PipeTestMoments& moments)
{
    Finish(::RunDropRateTest(series_, moments), choice, moments);
}

void CPipeTest::Finish(const PipeTestResult& result, const PipeTestChoice& choice, const PipeTestMoments& moments)
{
    // The report is rebuilt only if BuildResultTable gets past the reason question. A cancelled
    // reason leaves it null, yet Run still returns true.
    report_.reset();
    // The guard error is shown but does not stop the table.
    if (result.guardReplaced) ShowError(kGuardWord);
    BuildResultTable(result, choice, moments);
}

bool CPipeTest::BuildResultTable(const PipeTestResult& result, const PipeTestChoice& choice,
                                 const PipeTestMoments& moments)
{
    const TurningPoints turning = FindTurningPoints(series_, moments);
    PipeTestHead head;
    // A reason is asked for only when the turning points found near the moments differ from the
    // chosen indexes.
    if (turning.valley != moments.startIndex || turning.peak != moments.reachedIndex) {
        std::string reason;
        if (!questions_.AskReason(reason)) return false;
        head.reason = reason;
    }
    auto value = [&](int64_t index) { return series_.values[size_t(index)]; };
    head.grade = result.grade;
    head.moments = moments;
    head.valleyTime = series_.TimeOf(turning.valley);
    head.peakTime = series_.TimeOf(turning.peak);
    head.valleyValue = value(turning.valley);
    head.peakValue = value(turning.peak);
    head.startValue = value(moments.startIndex);
    head.reachedValue = value(moments.reachedIndex);
    head.siteCode = siteCode_;
    head.location = choice.location;
    head.material = choice.material;
    head.correctionFactor = result.correctionFactor;
    // The test rows take the reached time and the air-content text as shown.
    report_ = std::make_shared<PipeTestReport>(
        BuildReport(head, TestRows(result, moments.reached, choice.airContentText, texts_), texts_));
    return true;
}
