/*
 * Shows a CTableStore through a QTableView. The store's fixed row and column are drawn by the
 * view's headers, and its top-left cell is drawn on the corner button. A model over the store
 * moves cell indices by its row and column offsets. Refresh resets the model and lays out column
 * widths from measured texts. RedrawCell only ever widens a column. The widths of the fixed column
 * and the first value column are weighed against the pane's width, so the row header is resized
 * again on every resize and every widening. Edits and pastes from the grid go to the owner's
 * end-edit hook, and clicks on the row header go to the row-header hook.
 */
#include "graphs/tables/TableGridCtrl.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QKeySequence>
#include <QPainter>
#include <QScrollBar>
#include <QHelpEvent>
#include <QStyleOptionHeader>
#include <QToolTip>
#include <climits>

#include "datastore/words/CodePage.h"

namespace {

// The room a cell's text leaves on either side, together.
constexpr int kTextMargins = 12;

// The heading's text ends in an ellipsis where a heading of that width cuts it short.
void ElideHeading(QStyleOptionHeader& option, const QWidget& widget, int width)
{
    // Example: width 100, margin 4 and a 16-pixel icon leave 100 - 8 - 20 = 72 pixels for the
    // text.
    const int margin = widget.style()->pixelMetric(QStyle::PM_HeaderMargin, &option, &widget);
    int room = width - 2 * margin;
    if (!option.icon.isNull()) room -= widget.style()->pixelMetric(QStyle::PM_SmallIconSize, &option, &widget) + margin;
    option.text = option.fontMetrics.elidedText(option.text, Qt::ElideRight, std::max(room, 0));
}

}  // namespace

CTableRowHeader::CTableRowHeader(const CTableStore& store, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent), store_(store)
{
}

// The header asks to be as wide as the store's column 0, and as tall as one default row.
QSize CTableRowHeader::sizeHint() const { return {store_.ColumnWidth(0), store_.DefaultRowHeight()}; }

void CTableRowHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // Every row name is cut to the header's visible width, whatever the section holds.
    ElideHeading(*option, *this, viewport()->width());
}

// model_ is built from store_ before the body runs, and this relies on store_ being declared
// before model_.
CTableGridCtrl::CTableGridCtrl(QWidget* parent) : QTableView(parent), model_(store_, this)
{
    rowHeader_ = new CTableRowHeader(store_, this);
    rowHeader_->setSectionResizeMode(QHeaderView::Fixed);
    rowHeader_->setHighlightSections(false);
    rowHeader_->setSectionsClickable(true);
    setVerticalHeader(rowHeader_);
    horizontalHeader()->setHighlightSections(false);
    // Headings start at their column's left edge, as the cells and the corner do: the heading
    // of a column wider than the pane stays in view.
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setWordWrap(false);
    setModel(&model_);
    store_.SetDefaultColumnWidth(horizontalHeader()->defaultSectionSize());
    // The corner no longer selects all cells, but it still paints; the event filter paints the
    // store's top-left cell on it.
    setCornerButtonEnabled(false);
    // The corner button is taken as the first QAbstractButton child of the view.
    corner_ = findChild<QAbstractButton*>();
    if (corner_) corner_->installEventFilter(this);
    rowHeader_->viewport()->installEventFilter(this);
    model_.SetEditHook([this](int row, int column, const std::string& text) { EndEdit(row, column, text); });
    connect(rowHeader_, &QHeaderView::sectionPressed, this, [this](int section) {
        // A header section becomes a store row by adding the model's row offset, and column 0 is
        // passed as the fixed column.
        if (rowHeaderHook_) rowHeaderHook_(section + model_.RowOffset(), 0);
    });
}

void CTableGridCtrl::Refresh()
{
    if (corner_) corner_->update();
    // Qt lays rows out in 32-bit pixels: keep the whole height below 2^31.
    const int rows = std::max(store_.RowCount(), 1);
    // Example: 100,000,000 rows give INT_MAX / rows - 1 = 20, so a default height of 22 drops to
    // 20. The total of 2,000,000,000 then stays below 2^31.
    const int height = std::max(1, std::min(store_.DefaultRowHeight(), INT_MAX / rows - 1));
    rowHeader_->setDefaultSectionSize(height);
    rowHeader_->setMinimumSectionSize(1);
    // The model is reset before the layout, so that the column and row counts are current when the
    // widths are set.
    model_.Reload();
    ApplyLayout();
}

void CTableGridCtrl::ApplyLayout()
{
    horizontalHeader()->setVisible(store_.FixedRowCount() > 0);
    rowHeader_->setVisible(store_.FixedColumnCount() > 0);
    const int columnOffset = model_.ColumnOffset();
    // Store column c is view column c - columnOffset, because the fixed columns are not model
    // columns.
    for (int c = columnOffset; c < store_.ColumnCount(); ++c) setColumnWidth(c - columnOffset, FittingWidth(c));
    firstColumnTexts_ = columnOffset < store_.ColumnCount() ? TextWidth(columnOffset) : 0;
    if (columnOffset) {
        fixedColumnFitting_ = FittingWidth(0);
        // The plain width leaves out the cells that have an image, but it is never narrower than
        // the store's width.
        fixedColumnPlain_ = std::max(store_.ColumnWidth(0), TextWidth(0, false));
        rowHeader_->setFixedWidth(FixedColumnWidth());
    }
    const int rowOffset = model_.RowOffset();
    for (const auto& [row, height] : store_.RowHeights())
        if (row >= rowOffset) setRowHeight(row - rowOffset, height);
}

int CTableGridCtrl::CellWidth(int row, int column) const
{
    const GridCell cell = store_.CellAt(row, column);
    const bool fixed = row < store_.FixedRowCount() || column < store_.FixedColumnCount();
    // Fixed cells are measured in the header's font, because the headers draw them.
    const QFontMetrics metrics(fixed ? horizontalHeader()->font() : font());
    int width = metrics.horizontalAdvance(QString::fromStdString(ToUtf8(cell.text))) + kTextMargins;
    // An image adds the icon width plus 4, or 20 pixels when no icon size is set.
    if (cell.image >= 0) width += iconSize().isValid() ? iconSize().width() + 4 : 20;
    return width;
}

int CTableGridCtrl::TextWidth(int column, bool withNames) const
{
    // Example: 1000 rows with one fixed row measure rows 0 to 32 and 996 to 999. With 20 rows, the
    // second loop starts at 33 and measures nothing again.
    constexpr int kRowsMeasured = 32;
    int width = 0;
    const int rows = store_.RowCount();
    auto measure = [&](int row) {
        if (row < 0 || row >= rows || (!withNames && store_.CellAt(row, column).image >= 0)) return;
        width = std::max(width, CellWidth(row, column));
    };
    const int firstBody = store_.FixedRowCount();
    for (int row = 0; row < std::min(rows, firstBody + kRowsMeasured); ++row) measure(row);
    for (int row = std::max(firstBody + kRowsMeasured, rows - 4); row < rows; ++row) measure(row);
    // A heading that the column will show later is measured as well, so the column does not narrow
    // when the heading changes.
    if (const auto later = store_.LaterHeadings().find(column); later != store_.LaterHeadings().end()) {
        const QFontMetrics metrics(horizontalHeader()->font());
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(ToUtf8(later->second))) + kTextMargins);
    }
    return width;
}

int CTableGridCtrl::FittingWidth(int column) const { return std::max(store_.ColumnWidth(column), TextWidth(column)); }

int CTableGridCtrl::FixedColumnWidth() const
{
    // With a single column, nothing shares the pane, so the fixed column gets all the width it
    // needs.
    if (store_.ColumnCount() < 2) return fixedColumnFitting_;
    // Room for the vertical scroll bar is kept whether it shows yet or not.
    const int pane = contentsRect().width() - verticalScrollBar()->sizeHint().width();
    // Example: a pane 400 wide after the scroll bar, value texts of 150, a fitting width of 300
    // and a store width of 80 give max(80, min(300, 250)) = 250.
    return std::max(store_.ColumnWidth(0), std::min(fixedColumnFitting_, pane - firstColumnTexts_));
}

int CTableGridCtrl::WidthShowingFirstColumns(bool withNames) const
{
    // With no fixed column, only the frame, the first value column and the scroll bar count.
    const int fixed = !model_.ColumnOffset() ? 0 : withNames ? fixedColumnFitting_ : fixedColumnPlain_;
    return 2 * frameWidth() + fixed + firstColumnTexts_ + verticalScrollBar()->sizeHint().width();
}

void CTableGridCtrl::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // FixedColumnWidth depends on the pane's width, so every resize checks it again. A header
    // already at that width is left alone.
    if (model_.ColumnOffset() && rowHeader_->width() != FixedColumnWidth()) rowHeader_->setFixedWidth(FixedColumnWidth());
}

void CTableGridCtrl::RedrawCell(int row, int column)
{
    // A changed text wider than its column widens it.
    if (store_.InRange(row, column)) {
        const int needed = CellWidth(row, column);
        const int offset = model_.ColumnOffset();
        bool widened = false;
        // Widths only grow here. A narrower text keeps the old width until the next Refresh.
        if (column < offset) {
            widened = needed > fixedColumnFitting_;
            fixedColumnFitting_ = std::max(fixedColumnFitting_, needed);
            // Only a cell without an image can widen the plain width, as in ApplyLayout.
            if (store_.CellAt(row, column).image < 0) fixedColumnPlain_ = std::max(fixedColumnPlain_, needed);
        } else {
            if (needed > columnWidth(column - offset)) setColumnWidth(column - offset, needed);
            if (column == offset && needed > firstColumnTexts_) {
                firstColumnTexts_ = needed;
                widened = true;
            }
        }
        // Only a wider fixed column or wider first value texts move the row header's width.
        if (widened && offset) rowHeader_->setFixedWidth(FixedColumnWidth());
    }
    model_.CellChanged(row, column);
    // Store cell (0, 0) is painted on the corner button, which the model's change signals do not
    // reach.
    if (row == 0 && column == 0 && corner_) corner_->update();
}

void CTableGridCtrl::ShowTitleTip(const QPoint& globalPos, QWidget* over, int row, int column, const QRect& cell)
{
    // A tip is shown only when the text is wider than the cell it is drawn in. Otherwise any open
    // tip is hidden.
    if (!store_.InRange(row, column) || CellWidth(row, column) <= cell.width()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(globalPos, QString::fromStdString(ToUtf8(store_.CellAt(row, column).text)), over, cell);
}

bool CTableGridCtrl::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    if (!index.isValid()) {
        QToolTip::hideText();
        return true;
    }
    // View indices become store cells by adding the model's offsets.
    ShowTitleTip(help->globalPos(), viewport(), index.row() + model_.RowOffset(), index.column() + model_.ColumnOffset(),
                 visualRect(index));
    return true;
}

bool CTableGridCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && (watched == corner_ || watched == rowHeader_->viewport())) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (watched == corner_) {
            // The corner shows the top-left cell only when the store has both a fixed row and a
            // fixed column. Otherwise the tip event is still consumed.
            if (store_.FixedRowCount() > 0 && store_.FixedColumnCount() > 0)
                ShowTitleTip(help->globalPos(), corner_, 0, 0, corner_->rect());
            return true;
        }
        const int section = rowHeader_->logicalIndexAt(help->pos().y());
        if (section < 0) {
            QToolTip::hideText();
            return true;
        }
        // The section's rectangle is given in the row header viewport's coordinates, and the tip
        // stays while the mouse is inside it.
        const QRect cell(0, rowHeader_->sectionViewportPosition(section), rowHeader_->width(),
                         rowHeader_->sectionSize(section));
        ShowTitleTip(help->globalPos(), rowHeader_->viewport(), section + model_.RowOffset(), 0, cell);
        return true;
    }
    // Anything other than tips on the corner and the row header, and the corner's paint, goes on
    // to QTableView.
    if (watched != corner_ || event->type() != QEvent::Paint) return QTableView::eventFilter(watched, event);
    QPainter painter(corner_);
    QStyleOptionHeader option;
    option.initFrom(corner_);
    option.state = QStyle::State_Enabled | QStyle::State_Raised;
    option.palette = palette();
    option.rect = corner_->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (store_.FixedRowCount() > 0 && store_.FixedColumnCount() > 0) {
        // Section -1 becomes column ColumnOffset() - 1 of row 0 in the model's headerData.
        option.text = model_.headerData(-1, Qt::Horizontal, Qt::DisplayRole).toString();
        option.icon = model_.headerData(-1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>();
        // A heading wider than the corner ends in an ellipsis, as the first column's names do.
        ElideHeading(option, *corner_, corner_->width());
    }
    style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
    return true;
}

void CTableGridCtrl::FocusCell(int row, int column)
{
    // The store keeps the focus cell even when it is in a fixed row and the view cannot select it.
    store_.SetFocusCell(row, column);
    const int r = row - model_.RowOffset(), c = std::max(column - model_.ColumnOffset(), 0);
    if (r < 0 || r >= model_.rowCount()) return;
    // The column is clamped into the model's columns, so a fixed or out-of-range column selects
    // the nearest shown one.
    const QModelIndex index = model_.index(r, std::min(c, std::max(model_.columnCount() - 1, 0)));
    setCurrentIndex(index);
    scrollTo(index);
}

void CTableGridCtrl::SetEditingAllowed(bool allowed)
{
    editingAllowed_ = allowed;
    store_.SetEditable(allowed);
    // Editing can start by double click, by the edit key or by any key.
    setEditTriggers(allowed ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
}

void CTableGridCtrl::EndEdit(int row, int column, const std::string& text)
{
    // Edits also arrive from the model's edit hook, and this gate drops them while editing is off.
    if (editingAllowed_ && endEditHook_) endEditHook_(row, column, text);
}

void CTableGridCtrl::Paste(const QString& text)
{
    if (!editingAllowed_) return;
    // The top-left body cell is the anchor when nothing is selected and the store has no focus
    // row.
    int row = model_.RowOffset(), column = model_.ColumnOffset();
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        row = selected.front().row() + model_.RowOffset();
        column = selected.front().column() + model_.ColumnOffset();
    } else if (store_.FocusRow() >= 0) {
        row = store_.FocusRow();
        column = store_.FocusColumn();
    }
    QString body = text;
    body.remove('\r');
    // Carriage returns are removed and one trailing newline is chopped, so copied text ending in a
    // newline does not add an empty last line.
    if (body.endsWith('\n')) body.chop(1);
    const QStringList lines = body.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split('\t');
        for (int k = 0; k < fields.size(); ++k) {
            const int r = row + i, c = column + k;
            // Fields falling outside the store are skipped one by one, and the rest of the block
            // still pastes.
            if (!store_.InRange(r, c)) continue;
            const std::string bytes = FromUtf8(fields[k].toStdString());
            // A virtual store keeps no text, so only the hook sees the pasted bytes, converted
            // from UTF-8.
            if (!store_.IsVirtual()) store_.SetText(r, c, bytes);
            EndEdit(r, c, bytes);
            model_.CellChanged(r, c);
        }
    }
}

void CTableGridCtrl::keyPressEvent(QKeyEvent* event)
{
    // While editing is off, the paste key falls through to QTableView's own handling.
    if (event->matches(QKeySequence::Paste) && editingAllowed_) {
        Paste(QApplication::clipboard()->text());
        return;
    }
    QTableView::keyPressEvent(event);
}
