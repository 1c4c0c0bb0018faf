#pragma once
// Tabular Data: the active series' samples, one per row beside the graph or four per row
// below it, served to the grid on demand. In the edit-data start mode a typed or pasted
// value is written back into the series.
#include <vector>

#include "graphs/tables/PaneTable.h"

class CGraphSeries;

enum WriteBackResult {
    writeBackIgnored,   // not a value cell of a sample
    writeBackStored,
    writeBackRefused,   // the text or the sample cannot take the value; the user was told
};

class CTabularDataTable : public CPaneTable {
public:
    explicit CTabularDataTable(const TableContext& context) : CPaneTable(context, tableTabularData) {}

    void Build() override;
    std::vector<int> ColumnWidths(TableLayout layout) const override;
    int RowOfTime(int32_t t) const override;
    void OnCursorSample(int32_t t) override;

    // The cell the grid asks for.
    void FillCell(int row, int column, GridCell& cell) const;
    // Writes an edited cell's text back into the series, then zooms Y to the new range.
    WriteBackResult WriteBack(int row, int column, const std::string& text);

    CGraphSeries* Series() const { return series_; }

private:
    std::string RowTime(int64_t n) const;
    void AppendAnnotations(std::string& text, int64_t n) const;
    // The index in the raw arrays of the sample behind value n, -1 when there is none.
    int64_t RawIndexOf(int64_t n) const;

    CGraphSeries* series_ = nullptr;
    int slot_ = -1;
    int perRow_ = 1;
};
