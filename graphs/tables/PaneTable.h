#pragma once
// One table of the table pane: builds the grid's rows and columns from the graph window's
// series, keeps the grid in step with the cursor, gives the column layouts and maps times
// to rows. One subclass per table mode.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graphs/tables/TableSettings.h"
#include "graphs/tables/TableStore.h"

class CGraphSeries;
class CWordTable;
class IPrompts;
class ITableGraphWindow;

enum TableMode : int {
    tableCursorValues = 0,
    tableTabularData = 1,
    tableTabularAllData = 2,
    tableDataSummary = 3,
    tableAllDataSummary = 4,
    tableStatistics = 5,
    tableStatisticsAll = 6,
    tableReport = 7,
};
constexpr int kTableModeCount = 8;

enum class TableLayout { below, beside, print };

// The cursor time each table mode last wrote to the status bar. The main frame's status bar
// serves every window, so its frame keeps one of these for all their table panes.
class CStatusTimes {
public:
    // Remembers t as the mode's time; false when it already was.
    bool Change(TableMode mode, int32_t t);

private:
    std::array<std::optional<int32_t>, kTableModeCount> times_;
};

struct TableContext {
    ITableGraphWindow& window;
    CTableStore& store;
    TableSettings settings;
    const CWordTable& words;
    IPrompts& prompts;  // tells of edits the table refuses
    bool below = false;
    // The main frame's first status pane and the times last written to it.
    std::function<void(const std::string&)> statusText;
    CStatusTimes& statusTimes;
};

class CPaneTable {
public:
    CPaneTable(const TableContext& context, TableMode mode) : context_(context), mode_(mode) {}
    virtual ~CPaneTable() = default;

    TableMode Mode() const { return mode_; }
    virtual void Build() = 0;
    // Widths of the columns, truncated to whole pixels.
    virtual std::vector<int> ColumnWidths(TableLayout layout) const = 0;
    // The grid row that shows a time; 0 when the table has none.
    virtual int RowOfTime(int32_t t) const { return 0; }
    // The cursor stands at a time: the status text, then the table's own response (the focus
    // cell of the store).
    virtual void OnCursorSample(int32_t t) { ShowStatusTime(t); }
    // The visible range after a paint; true when the table was rebuilt.
    virtual bool OnVisibleRange(int32_t start, int32_t end) { return false; }

protected:
    // Deletes all items, sets the counts, reads the base width and applies the screen layout.
    void SetUp(int fixedRows, int fixedColumns, int columns, int rows);
    void ApplyScreenLayout();
    // The status text of a cursor time when it differs from the last one this mode wrote.
    // True when it did.
    bool ShowStatusTime(int32_t t);

    ITableGraphWindow& Window() const { return context_.window; }
    CTableStore& Store() const { return context_.store; }
    const TableSettings& Settings() const { return context_.settings; }
    const CWordTable& Words() const { return context_.words; }
    IPrompts& Prompts() const { return context_.prompts; }
    bool Below() const { return context_.below; }
    int BaseWidth() const { return baseWidth_; }

    // w times each factor, truncated.
    std::vector<int> Widths(std::initializer_list<double> factors, double base) const;

private:
    TableContext context_;
    TableMode mode_;
    int baseWidth_ = CTableStore::kDefaultColumnWidth;
};
