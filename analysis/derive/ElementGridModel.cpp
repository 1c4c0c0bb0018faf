/*
 * Presents the element grid to a Qt table view as a flat, read-only table. Each call reads the
 * grid live, and the model holds no copy of the rows. A view learns of changes only when Reload is
 * called.
 */
#include "analysis/derive/ElementGridModel.h"

#include "analysis/derive/ElementGridCtrl.h"

// A valid parent means a child of a row, and this flat table has none.
int CElementGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.RowCount(); }

int CElementGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : CElementGridCtrl::columnCount;
}

QVariant CElementGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return QVariant();
    if (role == Qt::DisplayRole) return grid_.CellText(index.row(), index.column());
    // icons_ may be empty, in which case no cell gets an icon.
    if (role == Qt::DecorationRole && icons_) {
        const int icon = grid_.CellIcon(index.row(), index.column());
        if (icon >= 0) return icons_(icon);
    }
    return QVariant();
}

QVariant CElementGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    return grid_.HeaderText(section);
}

void CElementGridModel::Reload()
{
    // A full reset makes attached views query every row, column and header again.
    beginResetModel();
    endResetModel();
}
