#pragma once
// The contents of the table grid in the grid's own coordinates: counts, fixed rows and
// columns, widths, row heights, cells, the focus cell and the editable flag. In virtual mode
// no cell is kept: a callback fills the cell asked for.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Colours as 0xRRGGBB.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kYellow = 0xFFFF00;

struct GridCell {
    std::string text;  // bytes in the word table's code page
    int image = -1;    // index in the icon list, -1 none
    std::optional<uint32_t> textColour;
    std::optional<uint32_t> backColour;
    bool fixedLook = false;  // drawn in the colours of a fixed cell
    int64_t itemData = 0;
};

class CTableStore {
public:
    using CellCallback = std::function<void(int row, int column, GridCell& cell)>;
    static constexpr int kDefaultColumnWidth = 60;
    static constexpr int kDefaultRowHeight = 20;

    // Deletes every cell, width, height, later heading and the callback; counts become 0.
    void DeleteAllItems();

    void SetRowCount(int rows);
    void SetColumnCount(int columns);
    void SetFixedRowCount(int rows) { fixedRows_ = rows; }
    void SetFixedColumnCount(int columns) { fixedColumns_ = columns; }
    int RowCount() const { return rows_; }
    int ColumnCount() const { return columns_; }
    int FixedRowCount() const { return fixedRows_; }
    int FixedColumnCount() const { return fixedColumns_; }

    int DefaultColumnWidth() const { return defaultColumnWidth_; }
    void SetDefaultColumnWidth(int width) { defaultColumnWidth_ = width; }
    void SetColumnWidth(int column, int width);
    int ColumnWidth(int column) const;
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height) { defaultRowHeight_ = height; }
    void SetRowHeight(int row, int height) { rowHeights_[row] = height; }
    int RowHeight(int row) const;
    // The rows whose height differs from the default.
    const std::unordered_map<int, int>& RowHeights() const { return rowHeights_; }
    // A heading the fixed row of a column will show later (the cursor time of Cursor Values),
    // so that the column is laid out with room for it from the start.
    void SetLaterHeading(int column, const std::string& text) { laterHeadings_[column] = text; }
    const std::unordered_map<int, std::string>& LaterHeadings() const { return laterHeadings_; }

    // The cell to change; created when missing. Not for virtual mode.
    GridCell& Cell(int row, int column);
    // The cell as shown: from the callback in virtual mode, else the kept one or an empty one.
    GridCell CellAt(int row, int column) const;
    std::string Text(int row, int column) const { return CellAt(row, column).text; }
    void SetText(int row, int column, const std::string& text) { Cell(row, column).text = text; }
    bool InRange(int row, int column) const { return row >= 0 && column >= 0 && row < rows_ && column < columns_; }

    // Virtual mode: no cells are kept and the callback fills each cell asked for while the
    // callbacks are ready.
    void SetVirtual(CellCallback callback);
    bool IsVirtual() const { return bool(callback_); }
    const CellCallback& Callback() const { return callback_; }
    void SetCallbacksReady(bool ready) { callbacksReady_ = ready; }

    void SetFocusCell(int row, int column) { focusRow_ = row, focusColumn_ = column; }
    int FocusRow() const { return focusRow_; }
    int FocusColumn() const { return focusColumn_; }

    void SetEditable(bool editable) { editable_ = editable; }
    bool IsEditable() const { return editable_; }

private:
    static int64_t Key(int row, int column) { return (int64_t(row) << 32) | uint32_t(column); }

    int rows_ = 0;
    int columns_ = 0;
    int fixedRows_ = 0;
    int fixedColumns_ = 0;
    int defaultColumnWidth_ = kDefaultColumnWidth;
    int defaultRowHeight_ = kDefaultRowHeight;
    std::vector<int> columnWidths_;
    std::unordered_map<int, int> rowHeights_;
    std::unordered_map<int, std::string> laterHeadings_;
    std::unordered_map<int64_t, GridCell> cells_;
    CellCallback callback_;
    bool callbacksReady_ = false;
    int focusRow_ = -1;
    int focusColumn_ = -1;
    bool editable_ = false;
};

// Writes rows of the grid as comma-separated text with CR LF line ends: row 0 whole, then
// rows first to last - 1 (a negative first means 1; a negative last, or one beyond the row
// count, the row count). In the first row only columns from firstColumn on, in the last
// only up to lastColumn, hold their texts; the others stay empty between their commas. A
// text holding a comma, a quote, CR or LF is quoted, its quotes doubled. The file is written
// beside the target and renamed over it; false, with `error` (when given) set to the errno,
// when that fails.
bool SaveGridRows(const CTableStore& store, const std::string& path, int firstRow, int firstColumn, int lastRow,
                  int lastColumn, int* error = nullptr);
