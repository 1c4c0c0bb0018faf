#pragma once
// Recent Files: every used entry of the recent-command list, so that the user can open again
// an older one than the File menu shows.
#include <QDialog>
#include <QIcon>
#include <functional>

#include "datastore/settings/RecentCommandList.h"

class CWordTable;
class QDialogButtonBox;
class QPlainTextEdit;
class QTreeWidget;

class CRecentFileListDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFunctionSetIcon = 22;

    // The icon of an index of the main frame's icon list.
    using IconSource = std::function<QIcon(int)>;

    CRecentFileListDlg(const RecentCommandList& list, IconSource icons, const CWordTable& words,
                       QWidget* parent = nullptr);

    // The entry chosen with OK, -1 until then.
    int ChosenIndex() const { return chosen_; }
    QTreeWidget* List() const { return list_; }
    void OnOK();

private:
    const RecentCommandList& entries_;
    QTreeWidget* list_;
    int chosen_ = -1;
};
