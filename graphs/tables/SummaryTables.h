#pragma once
// Data Summary (the active series' days) and All Data Summary (the days of every shown
// series, interleaved day by day). Rows are placed and found by the day each covers.
#include <map>
#include <vector>

#include "graphs/tables/DailySummaryTable.h"
#include "graphs/tables/PaneTable.h"

// The days of a table's rows: day numbers counted from a reference day start.
class CDayRows {
public:
    void SetReference(int32_t dayStart) { reference_ = dayStart; }
    // The day number of a time: days since the reference, rounded down.
    int DayOf(int32_t t) const;

private:
    int32_t reference_ = 0;
};

class CDataSummaryTable : public CPaneTable {
public:
    explicit CDataSummaryTable(const TableContext& context) : CPaneTable(context, tableDataSummary) {}

    void Build() override;
    std::vector<int> ColumnWidths(TableLayout layout) const override;
    int RowOfTime(int32_t t) const override;
    void OnCursorSample(int32_t t) override;

private:
    CDayRows days_;
    std::map<int, int> rowOfDay_;
};

class CAllDataSummaryTable : public CPaneTable {
public:
    static constexpr int kEmptyRowHeight = 2;

    explicit CAllDataSummaryTable(const TableContext& context) : CPaneTable(context, tableAllDataSummary) {}

    void Build() override;
    std::vector<int> ColumnWidths(TableLayout layout) const override;
    // The row of the active series' day of a time.
    int RowOfTime(int32_t t) const override;
    void OnCursorSample(int32_t t) override;


private:
    CDayRows days_;
    int firstDay_ = 0;
    int dayCount_ = 0;
    std::vector<int> slots_;
    int activePosition_ = 0;
};

std::vector<int> SummaryColumnWidths(TableLayout layout, double w);
