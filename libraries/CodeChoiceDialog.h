#pragma once
// A list of codes with their names to choose one from: a location of the databases or a
// lookup table.
#include <QDialog>
#include <vector>

#include "libraries/DataChoiceCatalog.h"

class CWordTable;
class QListWidget;
class QPushButton;

class CCodeChoiceDialog : public QDialog {
    Q_OBJECT
public:
    CCodeChoiceDialog(const CWordTable& words, const QString& caption, const std::vector<CatalogEntry>& entries, QWidget* parent = nullptr);

    // The chosen entry's index, -1 before OK.
    int Chosen() const { return chosen_; }

    void accept() override;

private:
    QListWidget* list_ = nullptr;
    QPushButton* ok_ = nullptr;
    int chosen_ = -1;
};
