#pragma once
// The performance graph dialog: a graph of the open data windows for each axis and the
// window that receives the X-Y series. OK builds the series; a failure is shown and leaves no
// result, and the dialog closes either way.
#include <QDialog>
#include <vector>

#include "analysis/dialogs/AnalysisDialogServices.h"
#include "analysis/dialogs/ResultWindows.h"
#include "analysis/results/AnalysisResult.h"
#include "graphs/series/GraphSeries.h"

class CResultWindowGroup;
class QComboBox;
class QLabel;
class QPlainTextEdit;

class CPerformanceGraphDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPerformanceGraphDlg(const AnalysisDialogServices& services, QWidget* parent = nullptr);

    // The X-Y series built (none after a failure), for the window chosen: an open performance
    // window or a new one with the title given.
    AnalysisResult TakeResult() { return std::move(result_); }
    bool HasResult() const { return !result_.series.empty(); }
    bool NewWindow() const;
    QObject* TargetWindow() const;
    QString WindowName() const;

    QComboBox* YAxisCombo() const { return yCombo_; }
    QComboBox* XAxisCombo() const { return xCombo_; }
    QLabel* YAxisLabel() const { return yLabel_; }
    QLabel* XAxisLabel() const { return xLabel_; }
    CResultWindowGroup* ResultGroup() const { return group_; }
    QPlainTextEdit* Explanation() const { return explanation_; }

private:
    void OnOK();
    const OpenGraph* Chosen(const QComboBox& combo) const;

    AnalysisDialogServices services_;
    std::vector<OpenGraph> graphs_;
    AnalysisResult result_;
    QComboBox* yCombo_;
    QComboBox* xCombo_;
    QLabel* yLabel_;
    QLabel* xLabel_;
    CResultWindowGroup* group_;
    QPlainTextEdit* explanation_;
};
