#pragma once
// Statistics (the active series) and Statistics - All (every shown series under its title
// row) over the graph's visible range, rebuilt when that range changes.
#include <memory>
#include <vector>

#include "graphs/tables/PaneTable.h"
#include "graphs/tables/StatisticsTable.h"

class CStatisticsPaneTable : public CPaneTable {
public:
    static constexpr int kRowsPerSeries = 40;

    // mode: tableStatistics or tableStatisticsAll.
    CStatisticsPaneTable(const TableContext& context, TableMode mode, int32_t rangeStart, int32_t rangeEnd);

    void Build() override;
    std::vector<int> ColumnWidths(TableLayout layout) const override;
    bool OnVisibleRange(int32_t start, int32_t end) override;

private:
    // Writes the rows of a series from a row on; returns the row after the last written.
    int WriteSeries(int slot, int row);
    void BuildAll();

    int32_t rangeStart_;
    int32_t rangeEnd_;
    std::unique_ptr<CStatisticsTable> active_;  // Statistics: kept to tell range changes
};
