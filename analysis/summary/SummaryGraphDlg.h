#pragma once
// Summary Graph: the results (minimum, maximum, average) of the active graph per period, and
// the window they go to. OK stays open until a result is ticked; it is greyed when no period
// is longer than the graph's interval.
#include <QDialog>

#include "analysis/dialogs/AverageMinimumMaximumChecks.h"
#include "analysis/summary/SummarySeries.h"

class CGraphWnd;
class CResultWindowGroup;
class CWordTable;
class IPrompts;
class IResultWindows;
class QCheckBox;
class QComboBox;
class QPushButton;

class CSummaryGraphDlg : public QDialog {
    Q_OBJECT
public:
    CSummaryGraphDlg(const CGraphWnd& window, int32_t windowType, const CWordTable& words, IPrompts& prompts,
                     const IResultWindows& windows, QWidget* parent = nullptr);

    // The chosen results, period and window: a new window of the source window's type (a data
    // window for high-rate data), or the open window chosen, where high-rate results are one
    // value a second unless it is a high-rate window. An empty window chosen becomes what a new
    // window would be.
    SummaryRequest Request() const;
    int PeriodCode() const { return periodCode_; }
    bool NewWindow() const;
    QObject* TargetWindow() const;
    QString WindowName() const;

    QCheckBox* AverageCheck() const { return kinds_->Average(); }
    QCheckBox* MinimumCheck() const { return kinds_->Minimum(); }
    QCheckBox* MaximumCheck() const { return kinds_->Maximum(); }
    CResultWindowGroup* ResultGroup() const { return group_; }
    QComboBox* PeriodCombo() const { return periodCombo_; }
    QPushButton* OkButton() const { return ok_; }

private:
    void OnOK();

    const CGraphWnd& window_;
    const CWordTable& words_;
    IPrompts& prompts_;
    int32_t windowType_;
    bool highRate_;
    int periodCode_;
    CAverageMinimumMaximumChecks* kinds_;
    CResultWindowGroup* group_;
    QComboBox* periodCombo_;
    QPushButton* ok_ = nullptr;
};
