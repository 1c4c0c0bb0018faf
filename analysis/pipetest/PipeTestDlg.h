#pragma once
// The pipe test: the location, the two moments, the pipe material and the air content. OK
// runs the test (or offers the prediction) and keeps the report for the caller.
#include <QDialog>
#include <memory>

#include "analysis/pipetest/GraphPipeTestTexts.h"
#include "analysis/pipetest/PipeTest.h"

class CGraphSeries;
class CGraphWnd;
class CWordTable;
class IPrompts;
class QComboBox;
class QLabel;
class QLineEdit;

class CPipeTestDlg : public QDialog, private IPipeTestQuestions {
    Q_OBJECT
public:
    // The series of the window's slot. Without questions the dialog asks its own two dialogs.
    CPipeTestDlg(CGraphWnd& window, const CGraphSeries& series, int slot, const CWordTable& words, IPrompts& prompts,
                 IPipeTestQuestions* questions = nullptr, QWidget* parent = nullptr);
    ~CPipeTestDlg() override;

    // After OK: the report to hand to a copy of the series, or null.
    const std::shared_ptr<PipeTestReport>& Report() const { return test_->Report(); }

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

    const CWordTable& words_;
    IPrompts& prompts_;
    CGraphPipeTestTexts texts_;
    std::unique_ptr<CPipeTest> test_;
    float correctionFactor_ = 0.4f;
    QLineEdit* location_;
    QComboBox* materials_;
    QComboBox* airContents_;
    QLabel* correctionLabel_;
    QLabel* correctionValue_;
};
