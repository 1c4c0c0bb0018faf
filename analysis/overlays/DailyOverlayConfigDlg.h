#pragma once
// The weekdays a daily overlay shows, each ticked at first.
#include <QDialog>

#include "analysis/overlays/OverlayPlan.h"

class CWordTable;
class QPlainTextEdit;
class QTreeWidget;

class CDailyOverlayConfigDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDailyOverlayConfigDlg(const CWordTable& words, QWidget* parent = nullptr);

    // The ticks as OK took them; every day until then.
    const OverlayDays& Days() const { return days_; }
    QTreeWidget* DayList() const { return list_; }
    QPlainTextEdit* Explanation() const { return explanation_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillDayList(const CWordTable& words);
    void OnOK();

    QTreeWidget* list_;
    QPlainTextEdit* explanation_;
    OverlayDays days_;
};
