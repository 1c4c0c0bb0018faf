#pragma once
// How the active series is shown: its unit (of the channel's category, or the user's own
// name, factor and offset), decimals, inversion and the upper, lower and zero lines.
#include <QDialog>

#include "analysis/graphoptions/LeaveFieldChecks.h"

class CGraphSeries;
class CUnitTable;
class CWordTable;
class IPrompts;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;
struct SeriesAxis;

class CUnitsLimitsDlg : public QDialog {
    Q_OBJECT
public:
    // The active slot's series and axis (null when the window has none for it) and the
    // document's unit table. The series changes only on OK.
    CUnitsLimitsDlg(CGraphSeries& series, SeriesAxis* axis, const CUnitTable& units, const CWordTable& words,
                    IPrompts& prompts, QWidget* parent = nullptr);

    // After OK: whether the value range must be rebuilt.
    bool Changed() const { return changed_; }

    void accept() override;

private:
    void OnUnitsChange();
    void EnableLimits();
    void ShowLimits();
    // Checks a number field in the units it shows; the kept value is stored.
    void OnNumberLeft(QLineEdit* edit, float& value, int fieldWord, bool zeroAllowed, bool displayUnits);
    bool UserUnitChosen() const;
    QString Word(int number) const;

    CGraphSeries& series_;
    SeriesAxis* axis_;
    const CUnitTable& units_;
    const CWordTable& words_;
    IPrompts& prompts_;
    float upper_;  // stored units
    float lower_;
    float userFactor_;
    float userOffset_;
    float displayFactor_ = 1.0f;
    float displayOffset_ = 0.0f;
    bool changed_ = false;

    QComboBox* unitCombo_;
    QGroupBox* userUnits_;
    QLineEdit* unitsText_;
    QLineEdit* factorEdit_;
    QLineEdit* offsetEdit_;
    QComboBox* precision_;
    QCheckBox* invert_;
    QCheckBox* upperOn_;
    QCheckBox* lowerOn_;
    QCheckBox* zeroOn_;
    QLineEdit* upperEdit_;
    QLineEdit* lowerEdit_;
    QLineEdit* upperLabel_;
    QLineEdit* lowerLabel_;
    QWidget* upperFields_;
    QWidget* lowerFields_;
    CLeaveFieldChecks fieldChecks_;
};
