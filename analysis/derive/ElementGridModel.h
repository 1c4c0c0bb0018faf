#pragma once
// The derive element table as a table view shows it: the rows' texts and icons under the
// header words.
#include <QAbstractTableModel>
#include <QIcon>
#include <functional>

class CElementGridCtrl;

class CElementGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CElementGridModel(const CElementGridCtrl& grid, std::function<QIcon(int)> icons, QObject* parent = nullptr)
        : QAbstractTableModel(parent), grid_(grid), icons_(std::move(icons))
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // After the table changed.
    void Reload();

private:
    const CElementGridCtrl& grid_;
    std::function<QIcon(int)> icons_;
};
