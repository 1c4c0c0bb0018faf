#pragma once
// The title of a graph window and the names of its graphs, edited together; the caller
// applies them after OK.
#include <QDialog>
#include <vector>

#include "analysis/dialogs/ResultWindows.h"

class CWordTable;
class QLineEdit;
class QTreeWidget;

class CGraphTitlesDlg : public QDialog {
    Q_OBJECT
public:
    CGraphTitlesDlg(const QString& windowTitle, const std::vector<GraphRow>& rows, const CWordTable& words,
                    QWidget* parent = nullptr);

    QTreeWidget* List() const { return list_; }
    // After OK: the window title and each row's name, in the rows' order.
    QString WindowTitle() const;
    std::vector<QString> Names() const;

    void OnEditTitle();

private:
    void SetupColumns();

    const CWordTable& words_;
    QLineEdit* title_;
    QTreeWidget* list_;
};
