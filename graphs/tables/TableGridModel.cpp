/*
 * Presents a CTableStore as a flat Qt table model. Store rows and columns below RowOffset() and
 * ColumnOffset() become header sections instead of cells. data and headerData both read through
 * Fetch, which caches the last cell fetched. Reload, CellChanged and setData clear that cache
 * whenever the store may have changed, so a stale cell is not shown again.
 */
#include "graphs/tables/TableGridModel.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include "datastore/words/CodePage.h"

namespace {

// The colour is 0xRRGGBB; for example, 0xFF8000 gives red 255, green 128 and blue 0.
QColor Rgb(uint32_t c) { return QColor(int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)); }

}  // namespace

CTableGridModel::CTableGridModel(CTableStore& store, QObject* parent) : QAbstractTableModel(parent), store_(store) {}

void CTableGridModel::Reload()
{
    beginResetModel();
    // A reset can change any cell, so the cached cell is dropped together with the model.
    cachedRow_ = cachedColumn_ = -1;
    endResetModel();
}

void CTableGridModel::CellChanged(int row, int column)
{
    cachedRow_ = cachedColumn_ = -1;
    const int r = row - RowOffset(), c = column - ColumnOffset();
    // A cell above the body updates its column's header and a cell left of it updates its row's
    // header. A corner cell updates neither, and the grid repaints the corner itself.
    if (r < 0 && c >= 0) emit headerDataChanged(Qt::Horizontal, c, c);
    if (c < 0 && r >= 0) emit headerDataChanged(Qt::Vertical, r, r);
    if (r >= 0 && c >= 0) emit dataChanged(index(r, c), index(r, c));
}

int CTableGridModel::rowCount(const QModelIndex& parent) const
{
    // Fixed rows are not model rows; a store with fewer rows than the offset gives 0 rows.
    return parent.isValid() ? 0 : std::max(store_.RowCount() - RowOffset(), 0);
}

int CTableGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(store_.ColumnCount() - ColumnOffset(), 0);
}

const GridCell& CTableGridModel::Fetch(int row, int column) const
{
    // Qt asks for several roles of one cell in a row, so each later role reuses the copy instead
    // of calling CellAt again.
    if (row != cachedRow_ || column != cachedColumn_) {
        cached_ = store_.CellAt(row, column);
        cachedRow_ = row;
        cachedColumn_ = column;
    }
    return cached_;
}

QVariant CTableGridModel::Role(const GridCell& cell, int role, bool fixed) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(ToUtf8(cell.text));
    case Qt::DecorationRole:
        if (cell.image >= 0 && images_) return images_(cell.image);
        return {};
    case Qt::ForegroundRole:
        if (cell.textColour) return Rgb(*cell.textColour);
        // An explicit colour wins. Otherwise fixed cells take the palette's text and button
        // colours, and body cells take the view's defaults.
        if (fixed || cell.fixedLook) return QApplication::palette().color(QPalette::WindowText);
        return {};
    case Qt::BackgroundRole:
        if (cell.backColour) return Rgb(*cell.backColour);
        if (fixed || cell.fixedLook) return QApplication::palette().color(QPalette::Button);
        return {};
    default:
        return {};
    }
}

QVariant CTableGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    // Roles that Role never answers are turned away before Fetch, so they do not replace the
    // cached cell.
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::DecorationRole &&
        role != Qt::ForegroundRole && role != Qt::BackgroundRole)
        return {};
    const int row = index.row() + RowOffset(), column = index.column() + ColumnOffset();
    return Role(Fetch(row, column), role, row < store_.FixedRowCount() || column < store_.FixedColumnCount());
}

QVariant CTableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::DecorationRole && role != Qt::ForegroundRole &&
        role != Qt::BackgroundRole)
        return {};
    const bool horizontal = orientation == Qt::Horizontal;
    // Horizontal sections read store row 0, and vertical sections read store column 0.
    const int row = horizontal ? 0 : section + RowOffset();
    const int column = horizontal ? section + ColumnOffset() : 0;
    const GridCell& cell = Fetch(row, column);
    // Headers take only explicit colours, so the header style draws the rest.
    if (role == Qt::ForegroundRole) return cell.textColour ? QVariant(Rgb(*cell.textColour)) : QVariant();
    if (role == Qt::BackgroundRole) return cell.backColour ? QVariant(Rgb(*cell.backColour)) : QVariant();
    return Role(cell, role, true);
}

Qt::ItemFlags CTableGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (store_.IsEditable()) f |= Qt::ItemIsEditable;
    return f;
}

bool CTableGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !store_.IsEditable()) return false;
    const int row = index.row() + RowOffset(), column = index.column() + ColumnOffset();
    const std::string text = FromUtf8(value.toString().toStdString());
    // A virtual store keeps no text, so only the hook gets the edit, as text converted from UTF-8.
    if (!store_.IsVirtual()) store_.SetText(row, column, text);
    if (editHook_) editHook_(row, column, text);
    // The cache is cleared after the hook, because the hook may have changed the store.
    cachedRow_ = cachedColumn_ = -1;
    emit dataChanged(index, index);
    return true;
}
