#pragma once
// The rows of the pipe-test report: the verdict and head rows every test shares, the rows of
// each test and the prediction report. Word texts used as formats go through FormatText.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/pipetest/PipeTestAnalysis.h"
#include "graphs/series/PipeTestReport.h"

class IPipeTestTexts;

// What the head rows show of a test.
struct PipeTestHead {
    int grade = gradePass;
    std::optional<std::string> reason;  // why the moments differ from the turning points
    PipeTestMoments moments;
    int64_t valleyTime = 0;  // the times of L and R
    int64_t peakTime = 0;
    float valleyValue = 0.0f;  // stored values at L, R, is and ir
    float peakValue = 0.0f;
    float startValue = 0.0f;
    float reachedValue = 0.0f;
    std::string siteCode;
    std::string location;
    int material = materialPe;
    float correctionFactor = 0.0f;
};

std::string GetVerdictText(int grade, const IPipeTestTexts& texts);
std::string GetVerdictNote(int grade, const IPipeTestTexts& texts);
// Empty for a material outside 0 to 6.
std::string MaterialName(int material, const IPipeTestTexts& texts);
// "1 hour 2 minutes 5 seconds ": each of hours, minutes and seconds above 0, its word (for one
// or for more) and a blank.
std::string DurationText(int64_t seconds, const IPipeTestTexts& texts);
// "(Exponent N2 > 0.13)" and the like; empty when the test passed.
std::string GradeReasonText(const PipeTestResult& result, const IPipeTestTexts& texts);

// The rows of a test after the head rows; airContentText is the chosen air-content item.
std::vector<PipeTestReportRow> TestRows(const PipeTestResult& result, int64_t reached,
                                        const std::string& airContentText, const IPipeTestTexts& texts);
// The verdict row, the two reason rows when there is a reason, the head rows and the test rows.
PipeTestReport BuildReport(const PipeTestHead& head, std::vector<PipeTestReportRow> testRows,
                           const IPipeTestTexts& texts);
PipeTestReport BuildPredictionReport(const Prediction& prediction, const PipeTestMoments& moments, int constraint,
                                     const IPipeTestTexts& texts);
