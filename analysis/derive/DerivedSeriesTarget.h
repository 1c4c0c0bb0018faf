#pragma once
// Where derived and merged series go. The main frame implements it and hands it to the tools
// that derive series (Derive Graph, Merge Graphs) and to their engine.
//
// A tool first readies one target window with PrepareWindow: a new window of the type and
// title given, or an open window grown by the slots its results need with every slot shown.
// Then each result is handed over with AddDerivedSeries, once per result: Derive Graph hands
// over one result, Merge Graphs one per kind (average, minimum, maximum), all into the window
// readied before. Each result becomes the plain series and the daily series its show set asks
// for, placed in the readied window and marked as made by a tool.
#include <cstdint>
#include <string>

#include "analysis/results/AnalysisResult.h"
#include "datastore/loading/Resampling.h"

struct DerivedSeries;

// What the results are made into, beside their values, start, interval and category.
struct DerivedSeriesOutput {
    std::string title;          // code-page bytes
    std::string userUnitName;   // a unit of the result's category; empty for the category's own
    uint8_t showSet = 0x08;     // 0x08 plain series, 0x01 daily minimum, ... (as a function set's)
    DailyWindow window;         // start and end in seconds of the day
    bool averagingOn = false;
    int32_t averagingPeriod = 0;  // seconds; 0 counts as off
};

class IDerivedSeriesTarget {
public:
    virtual ~IDerivedSeriesTarget() = default;
    // False when no window could be made or the open window is gone; nothing is then added.
    virtual bool PrepareWindow(const ResultWindowPlan& target) = 0;
    // The result's first sample stands at its start; the plain and daily series go to the
    // window readied last.
    virtual void AddDerivedSeries(DerivedSeries result, const DerivedSeriesOutput& output) = 0;
};
