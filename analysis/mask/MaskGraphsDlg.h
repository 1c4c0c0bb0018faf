#pragma once
// Mask Graphs: every graph of the window with a tick while it is drawn. OK masks the cleared
// ones and shows the ticked ones; Cancel changes nothing.
#include <QDialog>

class CGraphWnd;
class CWordTable;
class QTreeWidget;

class CMaskGraphsDlg : public QDialog {
    Q_OBJECT
public:
    CMaskGraphsDlg(CGraphWnd& window, const CWordTable& words, QWidget* parent = nullptr);

    QTreeWidget* GraphList() const { return list_; }

private:
    void OnOK();

    CGraphWnd& window_;
    QTreeWidget* list_;
};
