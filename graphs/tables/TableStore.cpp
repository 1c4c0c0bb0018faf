/*
 * Keeps the grid's contents in plain containers: cells in a hash map keyed by row in the high 32
 * bits and column in the low 32, widths in a vector sized to the column count, heights and later
 * headings in maps. Shrinking a count erases what falls outside it. In virtual mode CellAt asks
 * the callback instead of the map. SaveGridRows writes a selection as comma-separated text through
 * the replacing-file service.
 */
#include "graphs/tables/TableStore.h"

#include <algorithm>

#include "datastore/services/ReplacingFile.h"

void CTableStore::DeleteAllItems()
{
    rows_ = columns_ = fixedRows_ = fixedColumns_ = 0;
    columnWidths_.clear();
    rowHeights_.clear();
    laterHeadings_.clear();
    cells_.clear();
    callback_ = nullptr;
    // A focus of -1 makes the pane's ShowFocus do nothing; default width and height are kept.
    focusRow_ = focusColumn_ = -1;
}

void CTableStore::SetRowCount(int rows)
{
    rows_ = std::max(rows, 0);
    // The row is the key's high half: the key of (3, 5) is 3 << 32 | 5, and >> 32 gives back 3.
    std::erase_if(cells_, [&](const auto& entry) { return int(entry.first >> 32) >= rows_; });
    std::erase_if(rowHeights_, [&](const auto& entry) { return entry.first >= rows_; });
}

void CTableStore::SetColumnCount(int columns)
{
    columns_ = std::max(columns, 0);
    // Added columns get -1, which ColumnWidth reads as the default width.
    columnWidths_.resize(size_t(columns_), -1);
    std::erase_if(cells_, [&](const auto& entry) { return int(uint32_t(entry.first)) >= columns_; });
}

void CTableStore::SetColumnWidth(int column, int width)
{
    if (column >= 0 && column < columns_) columnWidths_[size_t(column)] = width;
}

int CTableStore::ColumnWidth(int column) const
{
    if (column < 0 || column >= columns_ || columnWidths_[size_t(column)] < 0) return defaultColumnWidth_;
    return columnWidths_[size_t(column)];
}

int CTableStore::RowHeight(int row) const
{
    auto it = rowHeights_.find(row);
    return it == rowHeights_.end() ? defaultRowHeight_ : it->second;
}

GridCell& CTableStore::Cell(int row, int column) { return cells_[Key(row, column)]; }

GridCell CTableStore::CellAt(int row, int column) const
{
    GridCell cell;
    if (!InRange(row, column)) return cell;
    // In virtual mode kept cells are never read; while callbacks are not ready an empty cell is
    // returned.
    if (callback_) {
        if (callbacksReady_) callback_(row, column, cell);
        return cell;
    }
    auto it = cells_.find(Key(row, column));
    if (it != cells_.end()) cell = it->second;
    return cell;
}

void CTableStore::SetVirtual(CellCallback callback)
{
    cells_.clear();
    callback_ = std::move(callback);
}

namespace {

void AppendField(std::string& out, const std::string& text)
{
    // Fields without comma, quote, CR or LF go out bare; a"b, becomes "a""b,".
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

bool SaveGridRows(const CTableStore& store, const std::string& path, int firstRow, int firstColumn, int lastRow,
                  int lastColumn, int* error)
{
    const int columns = store.ColumnCount();
    const int rows = store.RowCount();
    // Row 0 is always written as the heading row, so a negative first row starts at row 1.
    if (firstRow < 0) firstRow = 1;
    if (lastRow < 0 || lastRow > rows) lastRow = rows;
    if (firstColumn < 0) firstColumn = 0;
    if (lastColumn < 0 || lastColumn > columns) lastColumn = columns;

    std::string out;
    auto writeRow = [&](int row, auto shown) {
        for (int k = 0; k < columns; ++k) {
            if (shown(k)) AppendField(out, store.Text(row, k));
            // Every column gets its separator even when its text is left out, so columns keep
            // their places; the last ends the line with CR LF.
            out += k + 1 < columns ? "," : "\r\n";
        }
    };
    if (rows > 0) writeRow(0, [](int) { return true; });
    for (int j = firstRow; j < lastRow; ++j)
        writeRow(j, [&](int k) {
            // With firstRow 2, lastRow 5, firstColumn 3 and lastColumn 1: row 2 keeps columns 3
            // on, row 3 all, row 4 columns 0 and 1. A single row meets either test.
            return (j > firstRow && j < lastRow - 1) || (j == firstRow && k >= firstColumn) ||
                   (j == lastRow - 1 && k <= lastColumn);
        });
    return ReplaceFileContent(path, out, {}, error);
}
