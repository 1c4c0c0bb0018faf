#pragma once
// A graph element of Derive Graph: its operator (with the change forms), the graph, chosen
// among the graphs of the open windows of the active window's type, and an optional lookup
// table its values pass through. The dialog edits a copy and writes it back on OK, which
// stays greyed while no graph is chosen.
#include <QDialog>
#include <vector>

#include "analysis/derive/DeriveDialogServices.h"
#include "analysis/derive/ElementGridCtrl.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;

class CSelectedDeriveGraphGraphElementDlg : public QDialog {
    Q_OBJECT
public:
    // The graph list holds the graphs of the open windows of the active window's type when that
    // is a data or high-rate window, else none.
    CSelectedDeriveGraphGraphElementDlg(DeriveElementRow& element, const DeriveDialogServices& services,
                                        QWidget* parent = nullptr);

    QComboBox* OperatorCombo() const { return operators_; }
    QTreeWidget* GraphList() const { return graphList_; }
    QCheckBox* LookupCheck() const { return lookupCheck_; }
    QTreeWidget* LookupList() const { return lookupList_; }
    QPushButton* OkButton() const { return ok_; }

    // Graph select over the graph list; the graph chosen becomes the element's.
    void OnChooseGraph();
    // The library's list of lookup tables, while the lookup is on.
    void OnChooseLookup();
    // With the lookup on, its table must be one that can be read (word 1177 otherwise).
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TakeGraph(const GraphRow& row);
    void ShowGraph();
    void ShowLookup(const std::string& description);
    void SetUpColumns();

    DeriveElementRow& element_;
    DeriveElementRow copy_;
    const DeriveDialogServices services_;
    std::vector<GraphRow> graphs_;
    QComboBox* operators_;
    QTreeWidget* graphList_;
    QCheckBox* lookupCheck_;
    QTreeWidget* lookupList_;
    QPushButton* ok_ = nullptr;
};
