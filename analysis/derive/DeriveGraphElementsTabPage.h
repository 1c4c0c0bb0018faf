#pragma once
// The Elements page of Derive Graph: the result's title and the table of graphs and constants,
// with buttons that add a graph or a constant after the focused row, edit the focused row and
// delete it.
#include <QWidget>
#include <optional>
#include <vector>

#include "analysis/derive/DeriveDialogServices.h"
#include "analysis/derive/ElementGridCtrl.h"

class CElementGridModel;
class QLineEdit;
class QPushButton;
class QTableView;

class CDeriveGraphElementsTabPage : public QWidget {
    Q_OBJECT
public:
    CDeriveGraphElementsTabPage(const DeriveDialogServices& services, QWidget* parent = nullptr);

    QString GetTitle() const;
    // The elements in row order; without rows word 1338 is shown and there is none.
    std::optional<std::vector<DeriveElement>> BuildElementList() const;

    void OnAddGraph();
    void OnAddConstant();
    void OnEdit();
    void OnDelete();

    const CElementGridCtrl& Grid() const { return grid_; }
    QTableView* GridView() const { return view_; }
    QLineEdit* TitleEdit() const { return title_; }

private:
    // The number column half the standard width, the graph or constant wider, so that every
    // column shows in the page.
    void SetUpColumns();
    // Edits the element in the dialog of its kind; true on OK.
    bool EditElement(DeriveElementRow& row);
    void Insert(DeriveElementRow row);
    void TakeFocusFromView();
    void ShowFocus();

    const DeriveDialogServices services_;
    CElementGridCtrl grid_;
    CElementGridModel* model_;
    QTableView* view_;
    QLineEdit* title_;
};
