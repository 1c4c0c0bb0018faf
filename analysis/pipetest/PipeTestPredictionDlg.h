#pragma once
// Offers a prediction of the pressure when the data end before the test's needed end, with
// the choice of the decay constraint.
#include <QDialog>

class CWordTable;
class QComboBox;

class CPipeTestPredictionDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPipeTestPredictionDlg(const CWordTable& words, QWidget* parent = nullptr);

    // 0 (exponent 0.1) or 1 (0.04).
    int Constraint() const { return constraint_; }
    void accept() override;

private:
    int constraint_ = 0;
    QComboBox* constraints_;
};
