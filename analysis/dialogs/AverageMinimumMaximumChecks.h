#pragma once
// The group of three checks of the tools that derive a series' average, minimum and maximum:
// a title and a check each, side by side, the average checked.
#include <QGroupBox>

class CWordTable;
class QCheckBox;

struct AverageMinimumMaximumWords {
    int title;
    int average;
    int minimum;
    int maximum;
};

class CAverageMinimumMaximumChecks : public QGroupBox {
    Q_OBJECT
public:
    CAverageMinimumMaximumChecks(const CWordTable& words, const AverageMinimumMaximumWords& texts,
                                 QWidget* parent = nullptr);

    QCheckBox* Average() const { return average_; }
    QCheckBox* Minimum() const { return minimum_; }
    QCheckBox* Maximum() const { return maximum_; }

private:
    QCheckBox* average_;
    QCheckBox* minimum_;
    QCheckBox* maximum_;
};
