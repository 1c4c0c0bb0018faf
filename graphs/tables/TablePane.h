#pragma once
// The table pane of a graph window: shows one of the eight tables in the table grid, keeps
// it in step with the cursor and the visible range, and writes edited values back. The view
// owns it and calls it; the graph window reaches it through the view.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphs/tables/CursorValuesTable.h"
#include "graphs/tables/PaneTable.h"

class CTableGridCtrl;
class IPrompts;

class CTablePane {
public:
    CTablePane(CTableGridCtrl& grid, ITableGraphWindow& window, const CWordTable& words, IPrompts& prompts);
    // The grid may outlive the pane: it stops asking the deleted table for cells.
    ~CTablePane();

    void SetSettings(const TableSettings& settings) { settings_ = settings; }
    const TableSettings& Settings() const { return settings_; }
    // The main frame's first status pane and the times its tables last wrote there; until
    // then the pane keeps its own times.
    void SetStatusText(std::function<void(const std::string&)> statusText, CStatusTimes& times)
    {
        statusText_ = std::move(statusText);
        statusTimes_ = &times;
    }

    // Empties the grid and deletes the table; without an active series the grid keeps one
    // fixed row and column.
    void Clear();
    // Builds a table over the grid; the visible range serves the statistics tables.
    void Show(TableMode mode, bool below, int32_t visibleStart, int32_t visibleEnd);

    // The cursor moved to a time.
    void OnCursorSample(int32_t t);
    // The values of the shown series at the cursor (Cursor Values only).
    void OnCursorValues(const std::vector<CursorValue>& values);
    // The visible range after a paint; the statistics tables rebuild when it changed.
    void OnVisibleRange(int32_t start, int32_t end);

    // The table shown, null when none.
    CPaneTable* Table() const { return table_.get(); }
    TableMode Mode() const { return mode_; }
    bool Below() const { return below_; }
    int RowOfTime(int32_t t) const { return table_ ? table_->RowOfTime(t) : 0; }
    std::vector<int> ColumnWidths(TableLayout layout) const;
    CTableGridCtrl& Grid() const { return grid_; }
    ITableGraphWindow& Window() const { return window_; }

private:
    void EndEdit(int row, int column, const std::string& text);
    void ShowFocus();

    CTableGridCtrl& grid_;
    ITableGraphWindow& window_;
    const CWordTable& words_;
    IPrompts& prompts_;
    TableSettings settings_;
    std::function<void(const std::string&)> statusText_;
    CStatusTimes ownStatusTimes_;
    CStatusTimes* statusTimes_ = &ownStatusTimes_;
    std::unique_ptr<CPaneTable> table_;
    TableMode mode_ = tableCursorValues;
    bool below_ = false;
};
