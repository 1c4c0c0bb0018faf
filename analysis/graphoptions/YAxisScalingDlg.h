#pragma once
// Automatic or manual scaling of the active series' value axis, the manual limits entered
// in the units the series is shown in.
#include <QDialog>

#include "analysis/graphoptions/LeaveFieldChecks.h"

class CGraphSeries;
class CWordTable;
class IPrompts;
class QLineEdit;
class QRadioButton;
class QGroupBox;
class QWidget;
struct SeriesAxis;

class CYAxisScalingDlg : public QDialog {
    Q_OBJECT
public:
    // The active slot's series and axis; OK writes the choice into the axis.
    CYAxisScalingDlg(CGraphSeries& series, SeriesAxis& axis, const CWordTable& words, IPrompts& prompts,
                     QWidget* parent = nullptr);

    void accept() override;

private:
    void EnableManual();
    // Checks a limit field; the kept limit is stored in stored units.
    void OnLimitLeft(QLineEdit* edit, float& limit, int fieldWord);
    QString Word(int number) const;

    CGraphSeries& series_;
    SeriesAxis& axis_;
    const CWordTable& words_;
    IPrompts& prompts_;
    bool manual_;
    float minimum_;
    float maximum_;

    QRadioButton* automatic_;
    QRadioButton* manualButton_;
    QGroupBox* limits_;
    QLineEdit* minimumEdit_;
    QLineEdit* maximumEdit_;
    CLeaveFieldChecks fieldChecks_;
};
