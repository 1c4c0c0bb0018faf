#pragma once
// The zoom dialog: a whole day, week or month of the data, a user-defined span with value
// limits, or one of the fixed spans up to the data end.
#include <QDialog>
#include <cstdint>
#include <vector>

#include "analysis/graphoptions/LeaveFieldChecks.h"
#include "analysis/graphoptions/ZoomChoices.h"

class CGraphWnd;
class CWordTable;
class IPrompts;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;

class CZoomDlg : public QDialog {
    Q_OBJECT
public:
    // A mode of -1 takes the last zoom type, which OK sets.
    CZoomDlg(CGraphWnd& window, int mode, int& lastZoomType, const CWordTable& words, IPrompts& prompts,
             QWidget* parent = nullptr);

    // The choice after OK; the user limits in stored units.
    const ZoomChoice& Choice() const { return choice_; }

    void accept() override;

private:
    void FillZoomTypeCombo();
    void OnZoomTypeChange();
    void FillStartCombo();
    void OnStartChange();
    void EnableUserDefined();
    void OnLimitLeft(QLineEdit* edit, float& limit);
    QString Word(int number) const;

    CGraphWnd& window_;
    int& lastZoomType_;
    const CWordTable& words_;
    IPrompts& prompts_;
    ZoomChoice choice_;
    int slot_;
    int32_t dataStart_;
    int32_t dataEnd_;
    float shownMinimum_ = 0;  // display units
    float shownMaximum_ = 0;

    QComboBox* zoomTypes_;
    QComboBox* starts_;
    QGroupBox* userGroup_;
    QLineEdit* minimumEdit_;
    QLineEdit* maximumEdit_;
    CLeaveFieldChecks fieldChecks_;
};
