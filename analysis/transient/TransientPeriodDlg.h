#pragma once
// The period of a high-rate file to load, chosen among calendar periods. The dialog has no
// Cancel: it always gives the period taken last, the first one until another is taken.
#include <QDialog>
#include <vector>

#include "analysis/transient/TransientPeriods.h"

class CWordTable;
class QTreeWidget;

class CTransientDataFilePeriodSelectDlg : public QDialog {
    Q_OBJECT
public:
    // firstTime in seconds, interval in hundredths of a second between readings.
    CTransientDataFilePeriodSelectDlg(int32_t firstTime, int32_t interval, int32_t readingCount, int dateOrder,
                                      const CWordTable& words, QWidget* parent = nullptr);

    void GetSelectedPeriod(int32_t& firstReading, int32_t& readingCount) const;
    QTreeWidget* List() const { return list_; }

private:
    void TakeChosenPeriod();

    int32_t readingCount_;
    std::vector<TransientPeriod> periods_;
    QTreeWidget* list_;
    int32_t chosenFirst_ = 0;
    int32_t chosenCount_ = 75000000;
};
