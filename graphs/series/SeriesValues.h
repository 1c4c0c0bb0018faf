#pragma once
// The samples of a series with their timing, status flags and the lines, markers and texts
// drawn with them. Where the window drew them on screen is the window's own business.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datastore/channels/SampleArray.h"
#include "datastore/channels/SampleStatus.h"

// One of the seven horizontal lines: 0 upper limit, 1 lower limit, 2 zero, 3 to 6 alarms.
struct LimitLine {
    uint8_t on = 0;
    float value = 0.0f;
    std::string label;  // empty: none
    int32_t labelPosition = 10;
    uint8_t labelAbove = 0;
};

struct TimeMarker {
    uint8_t on = 0;
    uint8_t atXValue = 0;  // 1: stands at xValue, 0: at time
    int32_t time = 0;
    float xValue = 0.0f;
    std::string label;
    int32_t labelOffset = 10;
    uint8_t labelLeft = 0;
};

struct TextAnnotation {
    int32_t sampleTime = 0;
    std::string text;
    float value = 0.0f;
    int32_t textTime = 0;
    uint8_t vertical = 0;
    int32_t colourIndex = -1;  // -1: the series' colour
    uint8_t verticalLock = 0;
    uint8_t horizontalLock = 0;
    uint8_t marker = 0;
};

// A run of flagged samples, from the time of its first to that of its last sample.
struct TimeRun {
    int32_t start = 0;
    int32_t end = 0;
    bool operator==(const TimeRun&) const = default;
};

struct SeriesValues {
    static constexpr int kLimitLines = 7;
    static constexpr int kTimeMarkers = 4;
    static constexpr int kRunLists = 16;
    enum LineIndex { upperLine = 0, lowerLine = 1, zeroLine = 2, firstAlarmLine = 3 };

    SampleArray values;
    std::vector<float> xValues;     // value-X series only
    std::vector<uint16_t> status;   // empty: no status flags
    int32_t count = 0;
    int32_t start = 0;
    int32_t firstSampleSeconds = 0;
    int32_t firstSampleHundredths = 0;
    int32_t interval = 0;
    int32_t baseTime = 0;
    int32_t end = 0;
    float maximum = 400.0f;
    float minimum = 189.0f;
    std::string name;
    int32_t categoryCode = 0;
    std::string valueFormat = "%.1f";
    uint8_t decimals = 3;
    std::string secondValueFormat = "%.1f";
    std::vector<TextAnnotation> annotations;  // ascending sample time
    uint8_t stepDrawing = 0;
    float xMinimum = 0.0f;
    float xMaximum = 100.0f;
    std::string sourceName;
    std::string legend;
    std::vector<std::pair<std::string, std::string>> pointLabels;
    std::array<LimitLine, kLimitLines> limitLines;
    std::array<TimeMarker, kTimeMarkers> timeMarkers;
    int32_t pollFiles = 1;
    std::array<std::vector<TimeRun>, kRunLists> runs;  // per status bit, in the sample times

    SeriesValues();

    // Inserts after every annotation with an equal or earlier sample time.
    void InsertAnnotation(TextAnnotation annotation);
    bool HasStatus() const { return !status.empty(); }
};

// "%.<decimals>f", the value format for that many decimals.
std::string FormatValueFormat(int decimals);
