#pragma once
// Accumulated Rainfall: the period whose rain totals the new bar graph shows.
#include <QDialog>

#include "analysis/volume/TotalsSeries.h"

class CGraphSeries;
class CWordTable;
class QComboBox;

class CRainfallToAcumulativeRainfallDlg : public QDialog {
    Q_OBJECT
public:
    CRainfallToAcumulativeRainfallDlg(const CGraphSeries& source, const CWordTable& words, QWidget* parent = nullptr);

    TotalsRequest Request() const;

    QComboBox* PeriodCombo() const { return periodCombo_; }

private:
    QComboBox* periodCombo_;
};
