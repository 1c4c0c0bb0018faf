#pragma once
// The pipe test: the location, the two moments, the pipe material and the air content. OK
// runs the test (or offers the prediction) and keeps its result for the caller.
#include <QDialog>

#include "analysis/pipetest/GraphPipeTestTexts.h"
#include "analysis/pipetest/PipeTestRun.h"

class CGraphSeries;
class CGraphWnd;
class CWordTable;
class IPrompts;
struct SeriesSettings;
class QComboBox;
class QLabel;
class QLineEdit;

class CPipeTestDlg : public QDialog, private IPipeTestQuestions {
    Q_OBJECT
public:
    // The series of the window's slot. Without questions the dialog asks its own two dialogs.
    CPipeTestDlg(CGraphWnd& window, const CGraphSeries& series, int slot, const CWordTable& words, IPrompts& prompts,
                 const SeriesSettings& settings, IPipeTestQuestions* questions = nullptr, QWidget* parent = nullptr);
    ~CPipeTestDlg() override;

    // After OK: a copy of the series carrying the report, for a new pipe-test window; none when
    // the reason was cancelled.
    bool HasResult() const { return !result_.series.empty(); }
    AnalysisResult TakeResult() { return std::move(result_); }

    void FillAirContentCombo();
    void OnMaterialChange();
    void OnAirContentChange();
    void UpdateCorrectionFactor();
    void accept() override;

private:
    bool AskPredictionConstraint(int& constraint) override;
    bool AskReason(std::string& reason) override;
    int Material() const;
    int AirContent() const;

    const CGraphSeries& series_;
    const CWordTable& words_;
    IPrompts& prompts_;
    const SeriesSettings& settings_;
    IPipeTestQuestions& questions_;
    CGraphPipeTestTexts texts_;
    AnalysisResult result_;
    float correctionFactor_ = 0.4f;
    QLineEdit* location_;
    QComboBox* materials_;
    QComboBox* airContents_;
    QLabel* correctionLabel_;
    QLabel* correctionValue_;
};
