#pragma once
// Flow to Volume: the period whose volumes the new bar graph shows, and whether they are the
// volume of each period or their running total.
#include <QDialog>

#include "analysis/volume/TotalsSeries.h"

class CGraphSeries;
class CWordTable;
class QComboBox;

class CFlowToVolumeDlg : public QDialog {
    Q_OBJECT
public:
    CFlowToVolumeDlg(const CGraphSeries& source, const CWordTable& words, QWidget* parent = nullptr);

    // The chosen period in seconds and the kind of volume.
    TotalsRequest Request() const;

    QComboBox* PeriodCombo() const { return periodCombo_; }
    QComboBox* TypeCombo() const { return typeCombo_; }

private:
    QComboBox* periodCombo_;
    QComboBox* typeCombo_;
};
