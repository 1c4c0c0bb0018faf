#pragma once
// One graph of the open windows, chosen from a list for the dialogs that build on a graph.
#include <QDialog>
#include <optional>
#include <vector>

#include "analysis/dialogs/ResultWindows.h"

class CWordTable;
class QTreeWidget;

class CGraphSelectDlg : public QDialog {
    Q_OBJECT
public:
    CGraphSelectDlg(const std::vector<GraphRow>& rows, const CWordTable& words, QWidget* parent = nullptr);

    QTreeWidget* List() const { return list_; }
    // After OK: the index of the chosen row.
    std::optional<size_t> Chosen() const { return chosen_; }

    // Chooses the first selected row and closes; without a selected row it stays open.
    void accept() override;

private:
    void SetupColumns();

    QTreeWidget* list_;
    std::optional<size_t> chosen_;
};
