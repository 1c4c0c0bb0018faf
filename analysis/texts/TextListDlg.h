#pragma once
// The texts of the active series of a graph window in a list, to edit or delete. Changes
// are made on copies and reach the series only with OK.
#include <QDialog>
#include <vector>

#include "analysis/texts/TextListItems.h"

class CGraphWnd;
class CTextLibrary;
class CWordTable;
class IPrompts;
class QTreeWidget;

class CTextListDlg : public QDialog {
    Q_OBJECT
public:
    CTextListDlg(CGraphWnd& window, const CTextLibrary& library, const CWordTable& words, IPrompts& prompts,
                 QWidget* parent = nullptr);

    QTreeWidget* List() const { return list_; }
    const std::vector<TextListItem>& Items() const { return items_; }

    void OnDelete();
    void OnEdit();
    // Marks the series' texts changed, writes the copies and deletions and repaints once.
    void ApplyChanges();
    void accept() override;

private:
    void SetupColumns();
    void FillList();
    std::vector<size_t> SelectedItems() const;
    QString Word(int number) const;

    CGraphWnd& window_;
    const CTextLibrary& library_;
    const CWordTable& words_;
    IPrompts& prompts_;
    std::vector<TextListItem> items_;
    QTreeWidget* list_;
};
