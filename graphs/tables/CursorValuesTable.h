#pragma once
// Cursor Values: one row per occupied slot with the value of its series at the cursor.
#include <vector>

#include "graphs/tables/PaneTable.h"

// What the graph window reports for one shown series at the cursor.
struct CursorValue {
    int slot = 0;
    float value = 0.0f;
    bool valid = true;
    int64_t sampleIndex = -1;
};

class CCursorValuesTable : public CPaneTable {
public:
    explicit CCursorValuesTable(const TableContext& context) : CPaneTable(context, tableCursorValues) {}

    void Build() override;
    std::vector<int> ColumnWidths(TableLayout layout) const override;
    void OnCursorSample(int32_t t) override;
    // Writes the value of a shown series; returns the row written, -1 for none.
    int OnCursorValue(const CursorValue& value);
    int RowOfSlot(int slot) const;

private:
    std::vector<int> slotRows_;
};
