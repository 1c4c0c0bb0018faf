#pragma once
// The table pane's grid: a QTableView over a table store. The store's first fixed row and
// column are the view's headers; rows have one fixed height and scroll by whole rows, so a
// table of any length is never measured. Editing, pasting and clicks in the fixed column
// reach the owner through hooks.
#include <QHeaderView>
#include <QTableView>
#include <functional>
#include <string>

#include "graphs/tables/TableGridModel.h"
#include "graphs/tables/TableStore.h"

// A vertical header as wide as the grid's column 0, with no look at its sections' contents.
class CTableRowHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit CTableRowHeader(const CTableStore& store, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    // A name wider than the column ends in an ellipsis.
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    const CTableStore& store_;
};

class CTableGridCtrl : public QTableView {
    Q_OBJECT
public:
    using RowHeaderHook = std::function<void(int row, int column)>;
    using EndEditHook = std::function<void(int row, int column, const std::string& text)>;

    explicit CTableGridCtrl(QWidget* parent = nullptr);

    CTableStore& Store() { return store_; }
    const CTableStore& Store() const { return store_; }

    // Shows the store after its shape or cells changed.
    void Refresh();
    // Shows one changed cell at once.
    void RedrawCell(int row, int column);
    // Focuses a cell of the store and scrolls it into view.
    void FocusCell(int row, int column);

    void SetEditingAllowed(bool allowed);
    void SetRowHeaderHook(RowHeaderHook hook) { rowHeaderHook_ = std::move(hook); }
    void SetEndEditHook(EndEditHook hook) { endEditHook_ = std::move(hook); }
    void SetImageSource(CTableGridModel::ImageSource source) { model_.SetImageSource(std::move(source)); }

    // Pastes tab- and line-separated text at the first selected cell, else the focus cell,
    // else the top-left cell; each pasted cell ends as an edit does. Nothing unless editing
    // is allowed.
    void Paste(const QString& text);

    // The width the pane takes to show the fixed column and the texts of the first value
    // column whole, room for the vertical scroll bar included; without names, the series'
    // names in the fixed column (the cells with their slot's picture) are left out.
    int WidthShowingFirstColumns(bool withNames) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // Paints the store's top-left fixed cell on the view's corner button, and shows the title
    // tips of the corner and the fixed first column.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndEdit(int row, int column, const std::string& text);
    void ApplyLayout();
    // The width the texts of a column take: those of its fixed rows, of the first and last rows
    // and a heading it will show later; the rows of a table share their form, so no more are
    // measured. Without names, cells with a picture (the series' names) are left out.
    int TextWidth(int column, bool withNames = true) const;
    // The store's width of a column, widened to show those texts whole.
    int FittingWidth(int column) const;
    // The fixed first column's fitting width as far as the pane leaves the texts of the first
    // value column their room; never narrower than its own laid-out width.
    int FixedColumnWidth() const;
    // The width a cell's text and picture take in the font they are shown in.
    int CellWidth(int row, int column) const;
    // A cell whose text its column cuts short shows the whole text in a tip over the cell
    // while the mouse rests on it; a cell shown whole shows none.
    void ShowTitleTip(const QPoint& globalPos, QWidget* over, int row, int column, const QRect& cell);

    CTableStore store_;
    CTableGridModel model_;
    CTableRowHeader* rowHeader_ = nullptr;
    QWidget* corner_ = nullptr;
    int fixedColumnFitting_ = 0;
    int fixedColumnPlain_ = 0;  // the fixed column's fitting width without the series' names
    int firstColumnTexts_ = 0;  // the width the first value column's texts take
    bool editingAllowed_ = false;
    RowHeaderHook rowHeaderHook_;
    EndEditHook endEditHook_;
};
