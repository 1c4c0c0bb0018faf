#pragma once
// Export Data Type Preview: the lines of an export file in a list.
#include <QDialog>
#include <string>
#include <vector>

class CWordTable;
class QListWidget;

// The list items of a file's bytes: each line, a line longer than 253 characters going on as
// further items, every text ending at its first CR; then an empty item and three "...".
std::vector<std::string> PreviewItemsOf(std::string_view bytes);

class CExportPreviewDlg : public QDialog {
    Q_OBJECT
public:
    CExportPreviewDlg(const QString& path, const QString& typeName, const CWordTable& words,
                      QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }

private:
    QListWidget* list_;
};
