#pragma once
// The element table of Derive Graph: one row per graph or constant with its operator, each
// row holding its own element and, for a graph, the window and slot it was chosen from. Rows
// are numbered from 1; the focused row decides where the next one goes.
#include <QString>
#include <vector>

#include "analysis/dialogs/ResultWindows.h"
#include "analysis/derive/SeriesDeriver.h"

class CWordTable;

// An element with its graph reference: the graph as graph select offered it, with its
// window, the window's title and its slot (-1 while no graph is chosen).
struct DeriveElementRow {
    DeriveElement element;
    GraphRow graph;

    bool HasGraph() const { return element.kind == deriveGraph && element.values && element.channel; }
};

class CElementGridCtrl {
public:
    enum Column { columnNumber, columnOperator, columnElement, columnUnit, columnLookup, columnName, columnCount };
    // Icons of the main frame's icon list shown beside a graph, a lookup table and a constant.
    static constexpr int kGraphIcon = 25;
    static constexpr int kLookupIcon = 24;
    static constexpr int kConstantIcon = 116;

    explicit CElementGridCtrl(const CWordTable& words) : words_(words) {}

    int RowCount() const { return int(rows_.size()); }
    const DeriveElementRow& Row(int row) const { return rows_[size_t(row)]; }
    // -1 when no row is focused.
    int FocusedRow() const { return focused_; }
    void SetFocusedRow(int row);

    // Directly after the focused row, or at the end when none is focused or the last one is;
    // the new row is focused. Returns its index.
    int Insert(DeriveElementRow row);
    void Replace(int row, DeriveElementRow element);
    // The row goes and the rows after it move up; the focus stays on the same index while a
    // row is there.
    void Delete(int row);

    // Headers of columns 1 to 5 are words 1252 to 1256; column 0 has none.
    QString HeaderText(int column) const;
    QString CellText(int row, int column) const;
    // The icon index of a cell; -1 for none.
    int CellIcon(int row, int column) const;
    // "[n] " followed by " 'text' " for every cell of the row that is not empty.
    QString DeleteQuestion(int row) const;

    // The elements in row order; empty without rows.
    std::vector<DeriveElement> BuildElementList() const;

private:
    QString OperatorText(int op) const;

    const CWordTable& words_;
    std::vector<DeriveElementRow> rows_;
    int focused_ = -1;
};
