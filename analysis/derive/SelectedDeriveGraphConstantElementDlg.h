#pragma once
// A constant element of Derive Graph: its operator (add, subtract, multiply, divide, power) and
// its value. The dialog edits a copy and writes it back on OK.
#include <QDialog>

#include "analysis/derive/ElementGridCtrl.h"

class CWordTable;
class QComboBox;
class QLineEdit;

class CSelectedDeriveGraphConstantElementDlg : public QDialog {
    Q_OBJECT
public:
    CSelectedDeriveGraphConstantElementDlg(DeriveElementRow& element, const CWordTable& words,
                                           QWidget* parent = nullptr);

    QComboBox* OperatorCombo() const { return operators_; }
    QLineEdit* ValueEdit() const { return value_; }

    void accept() override;

private:
    // A number from -999,999 to 999,999 becomes the value; any other text leaves it. The field
    // then shows the value.
    void ReadValue();

    DeriveElementRow& element_;
    DeriveElementRow copy_;
    QComboBox* operators_;
    QLineEdit* value_;
};
