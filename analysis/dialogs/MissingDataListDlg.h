#pragma once
// The periods for which an opened site or logger file set has no data, one row per period.
#include <QDialog>
#include <QIcon>
#include <functional>

#include "datastore/loading/SiteDataLoader.h"

class CWordTable;
class QTreeWidget;

class CMissingDataListDlg : public QDialog {
    Q_OBJECT
public:
    // The icon of an index of the main frame's icon list.
    using IconSource = std::function<QIcon(int)>;

    // The list is read, not kept beyond the dialog; dates follow the configured date order.
    CMissingDataListDlg(const GapList& gaps, IconSource icons, int dateOrder, const CWordTable& words,
                        QWidget* parent = nullptr);

    QTreeWidget* List() const { return list_; }

    // "date time" of a time, as the start and end columns show it.
    static QString DateTimeText(int32_t seconds, int dateOrder);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetupColumns();
    void FillList(const GapList& gaps, const IconSource& icons, int dateOrder);

    QTreeWidget* list_;
};
