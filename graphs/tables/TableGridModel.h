#pragma once
// The table store under a QTableView: the first fixed row and column become the view's
// headers, every other cell a model cell. Cells are fetched from the store when asked for.
#include <QAbstractTableModel>
#include <QIcon>
#include <functional>

#include "graphs/tables/TableStore.h"

class CTableGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using ImageSource = std::function<QIcon(int image)>;
    using EditHook = std::function<void(int row, int column, const std::string& text)>;

    explicit CTableGridModel(CTableStore& store, QObject* parent = nullptr);

    // Store rows and columns hidden in the headers: 1 when there is a fixed row (column).
    int RowOffset() const { return store_.FixedRowCount() > 0 ? 1 : 0; }
    int ColumnOffset() const { return store_.FixedColumnCount() > 0 ? 1 : 0; }

    void SetImageSource(ImageSource source) { images_ = std::move(source); }
    // Called after the store kept an edited text.
    void SetEditHook(EditHook hook) { editHook_ = std::move(hook); }

    // The store's shape or cells changed as a whole.
    void Reload();
    // One cell of the store changed.
    void CellChanged(int row, int column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    // The cell of the store, fetched once for all the roles asked for in a row.
    const GridCell& Fetch(int row, int column) const;
    QVariant Role(const GridCell& cell, int role, bool fixed) const;

    CTableStore& store_;
    ImageSource images_;
    EditHook editHook_;
    mutable int cachedRow_ = -1;
    mutable int cachedColumn_ = -1;
    mutable GridCell cached_;
};
