#pragma once
// Tabular All Data: one row per sample time of the active series, one column per series of
// the same interval whose span meets it, served to the grid on demand.
#include <vector>

#include "graphs/tables/PaneTable.h"

class CGraphSeries;

class CTabularAllDataTable : public CPaneTable {
public:
    explicit CTabularAllDataTable(const TableContext& context) : CPaneTable(context, tableTabularAllData) {}

    void Build() override;
    std::vector<int> ColumnWidths(TableLayout layout) const override;
    int RowOfTime(int32_t t) const override;
    void OnCursorSample(int32_t t) override;

    void FillCell(int row, int column, GridCell& cell) const;
    // The slots shown in columns 1 on, in column order.
    const std::vector<int>& ListedSlots() const { return slots_; }

private:
    std::vector<int> slots_;
    std::vector<const CGraphSeries*> series_;
    int32_t firstTime_ = 0;
    int32_t count_ = 0;
    int32_t step_ = 0;
};
