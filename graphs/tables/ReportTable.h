#pragma once
// Report: the rows of the report the active series carries, coloured by their style.
#include <vector>

#include "graphs/tables/PaneTable.h"

class CReportTable : public CPaneTable {
public:
    explicit CReportTable(const TableContext& context) : CPaneTable(context, tableReport) {}

    void Build() override;
    std::vector<int> ColumnWidths(TableLayout layout) const override;
};
