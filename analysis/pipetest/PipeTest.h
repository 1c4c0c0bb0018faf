#pragma once
// The run of a pipe test on OK: the check of the chosen moments, the prediction when the data
// end too early, the chosen test, the turning-point check with its reason and the report.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/pipetest/PipeTestAnalysis.h"
#include "graphs/series/PipeTestReport.h"

class IPipeTestTexts;
class IPrompts;

// The two questions of a run, each a dialog of its own.
class IPipeTestQuestions {
public:
    virtual ~IPipeTestQuestions() = default;
    // The constraint of the prediction; false on Cancel.
    virtual bool AskPredictionConstraint(int& constraint) = 0;
    // Why the moments differ from the turning points, cleaned; false on Cancel.
    virtual bool AskReason(std::string& reason) = 0;
};

struct PipeTestChoice {
    int material = materialPe;
    int airContent = airBelow4;
    std::string airContentText;  // the chosen air-content item as it shows
    int64_t start = 0;
    int64_t reached = 0;
    std::string location;
};

// The air-content items of a material: text and choice.
std::vector<std::pair<std::string, int>> AirContentItems(int material, const IPipeTestTexts& texts);

class CPipeTest {
public:
    CPipeTest(PipeTestSeries series, std::string siteCode, const IPipeTestTexts& texts, IPrompts& prompts,
              IPipeTestQuestions& questions);

    // false when the dialog stays open: moments refused or prediction cancelled. Otherwise
    // Report() holds the report, or null when the reason was cancelled.
    bool Run(const PipeTestChoice& choice);
    const std::shared_ptr<PipeTestReport>& Report() const { return report_; }

    void RunPrediction(int constraint, const PipeTestMoments& moments);
    void RunThreePointTest(const PipeTestChoice& choice, const PipeTestMoments& moments);
    void RunFourPointTest(const PipeTestChoice& choice, const PipeTestMoments& moments);
    void RunDropRateTest(const PipeTestChoice& choice, const PipeTestMoments& moments);
    // The turning-point check, then the report with its head rows and the test's rows; false
    // when the user cancelled the reason.
    bool BuildResultTable(const PipeTestResult& result, const PipeTestChoice& choice, const PipeTestMoments& moments);

private:
    void ShowError(int word);
    void Finish(const PipeTestResult& result, const PipeTestChoice& choice, const PipeTestMoments& moments);

    PipeTestSeries series_;
    std::string siteCode_;
    const IPipeTestTexts& texts_;
    IPrompts& prompts_;
    IPipeTestQuestions& questions_;
    std::shared_ptr<PipeTestReport> report_;
};
