#pragma once
// The performance graph dialog: a graph of the open data windows for each axis and the
// window that receives the X-Y series. OK builds the series; a failure is shown and leaves no
// result, and the dialog closes either way.
#include <QDialog>
#include <memory>
#include <vector>

#include "analysis/dialogs/ResultWindows.h"
#include "graphs/series/GraphSeries.h"

class CResultWindowGroup;
class CUnitTable;
class CWordTable;
class IPrompts;
class QComboBox;
class QLabel;
class QPlainTextEdit;
struct SeriesSettings;

struct PerformanceDialogServices {
    const CWordTable& words;
    IPrompts& prompts;
    const IResultWindows& windows;
    const SeriesSettings& settings;
    const CUnitTable* units = nullptr;  // the active window's
};

class CPerformanceGraphDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPerformanceGraphDlg(const PerformanceDialogServices& services, QWidget* parent = nullptr);

    std::unique_ptr<CGraphSeries> TakeResult() { return std::move(result_); }
    bool HasResult() const { return bool(result_); }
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
    void BuildXYGraph(const OpenGraph& x, const OpenGraph& y);
    const OpenGraph* Chosen(const QComboBox& combo) const;

    PerformanceDialogServices services_;
    std::vector<OpenGraph> graphs_;
    std::unique_ptr<CGraphSeries> result_;
    QComboBox* yCombo_;
    QComboBox* xCombo_;
    QLabel* yLabel_;
    QLabel* xLabel_;
    CResultWindowGroup* group_;
    QPlainTextEdit* explanation_;
};
