#pragma once
// Mask Graphs: every graph of the plot with a tick while it is drawn. OK masks the cleared
// ones and shows the ticked ones; Cancel changes nothing.
#include <QDialog>

class CWordTable;
class PlotState;
class QTreeWidget;

class CMaskGraphsDlg : public QDialog {
    Q_OBJECT
public:
    CMaskGraphsDlg(PlotState& plot, const CWordTable& words, QWidget* parent = nullptr);

    QTreeWidget* GraphList() const { return list_; }

private:
    void OnOK();

    PlotState& plot_;
    QTreeWidget* list_;
};
