/*
 * Shows the result's title and the element rows. The rows live in grid_, and model_ presents them
 * to view_. Every change follows the same order: TakeFocusFromView copies the view's current row
 * into the grid, the grid is changed, and ShowFocus reloads the model and reselects the grid's
 * focused row. A row is edited as a copy in a modal dialog of its kind and is stored only when
 * that dialog returns OK.
 */
#include "analysis/derive/DeriveGraphElementsTabPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "analysis/derive/ElementGridModel.h"
#include "analysis/derive/SelectedDeriveGraphConstantElementDlg.h"
#include "analysis/derive/SelectedDeriveGraphGraphElementDlg.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/WordTable.h"

namespace {

// Longest title the edit accepts, in characters.
constexpr int kTitleLength = 150;
constexpr int kNoElementWord = 1338;

QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

CDeriveGraphElementsTabPage::CDeriveGraphElementsTabPage(const DeriveDialogServices& services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      grid_(services.words),
      model_(new CElementGridModel(grid_, services.icons, this)),
      view_(new QTableView(this)),
      title_(new QLineEdit(this))
{
    auto word = [&](int n) { return CodePageText(services.words.GetText(n)); };
    auto* titleLabel = new QLabel(word(944), this);
    titleLabel->setObjectName("1200");
    titleLabel->setBuddy(title_);
    title_->setObjectName("1124");
    title_->setMaxLength(kTitleLength);

    auto* add = new QGroupBox(word(945), this);
    add->setObjectName("1198");
    auto* addGraph = MakeButton(word(946), "1194", add);
    auto* addConstant = MakeButton(word(947), "1195", add);
    auto* addLayout = new QHBoxLayout(add);
    addLayout->addWidget(addGraph);
    addLayout->addWidget(addConstant);
    auto* element = new QGroupBox(word(948), this);
    element->setObjectName("1199");
    auto* edit = MakeButton(word(135), "1196", element);
    auto* remove = MakeButton(word(114), "1197", element);
    auto* elementLayout = new QHBoxLayout(element);
    elementLayout->addWidget(edit);
    elementLayout->addWidget(remove);

    view_->setObjectName("1214");
    view_->setModel(model_);
    // Whole rows, one at a time, with no in-place editing: rows change only through the element
    // dialogs.
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    // Row height is one line of the view's font plus 8 pixels.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
    // Header clicks do nothing, so the rows stay in the grid's order, which is the element order.
    view_->horizontalHeader()->setSectionsClickable(false);
    view_->horizontalHeader()->setStretchLastSection(true);
    SetUpColumns();

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(title_, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(add);
    buttonRow->addWidget(element);
    buttonRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addLayout(buttonRow);
    layout->addWidget(view_, 1);

    connect(addGraph, &QPushButton::clicked, this, [this] { OnAddGraph(); });
    connect(addConstant, &QPushButton::clicked, this, [this] { OnAddConstant(); });
    connect(edit, &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    // A double-click makes the clicked row current before OnEdit reads it, so it edits that row.
    connect(view_, &QTableView::doubleClicked, this, [this] { OnEdit(); });
}

void CDeriveGraphElementsTabPage::SetUpColumns()
{
    const int standard = view_->horizontalHeader()->defaultSectionSize();
    // With a default section size of 100 the widths are 50, 75 and 160 pixels.
    view_->setColumnWidth(CElementGridCtrl::columnNumber, standard / 2);
    view_->setColumnWidth(CElementGridCtrl::columnOperator, standard * 3 / 4);
    view_->setColumnWidth(CElementGridCtrl::columnElement, standard * 8 / 5);
}

QString CDeriveGraphElementsTabPage::GetTitle() const { return title_->text(); }

std::optional<std::vector<DeriveElement>> CDeriveGraphElementsTabPage::BuildElementList() const
{
    // An empty grid gives no list, and word 1338 is shown.
    if (grid_.RowCount() == 0) {
        ShowErrorMessage(services_.prompts, services_.words.GetText(kNoElementWord));
        return std::nullopt;
    }
    return grid_.BuildElementList();
}

// Constants need only the words, but the graph dialog gets every service, because it reads the
// open windows and their graphs.
bool CDeriveGraphElementsTabPage::EditElement(DeriveElementRow& row)
{
    if (row.element.kind == deriveConstant) {
        CSelectedDeriveGraphConstantElementDlg dialog(row, services_.words, this);
        return dialog.exec() == QDialog::Accepted;
    }
    CSelectedDeriveGraphGraphElementDlg dialog(row, services_, this);
    return dialog.exec() == QDialog::Accepted;
}

void CDeriveGraphElementsTabPage::TakeFocusFromView()
{
    const QModelIndex current = view_->currentIndex();
    // -1 when the view has no current row.
    grid_.SetFocusedRow(current.isValid() ? current.row() : -1);
}

void CDeriveGraphElementsTabPage::ShowFocus()
{
    // Reloads before reading the focus, because the grid may have moved it during an insert or
    // delete.
    model_->Reload();
    const int row = grid_.FocusedRow();
    // With no focused row the view keeps no selection.
    if (row < 0) return;
    view_->setCurrentIndex(model_->index(row, 0));
    view_->selectRow(row);
}

void CDeriveGraphElementsTabPage::Insert(DeriveElementRow row)
{
    // Records the view's row first so that the grid inserts after it.
    TakeFocusFromView();
    grid_.Insert(std::move(row));
    ShowFocus();
}

void CDeriveGraphElementsTabPage::OnAddGraph()
{
    DeriveElementRow row;
    // The kind keeps its default, and the row starts with constant 0.
    row.element.constant = 0.0f;
    if (EditElement(row)) Insert(std::move(row));
}

void CDeriveGraphElementsTabPage::OnAddConstant()
{
    DeriveElementRow row;
    row.element.kind = deriveConstant;
    // A new constant starts at 1.
    row.element.constant = 1.0f;
    if (EditElement(row)) Insert(std::move(row));
}

void CDeriveGraphElementsTabPage::OnEdit()
{
    TakeFocusFromView();
    const int focused = grid_.FocusedRow();
    if (focused < 0) return;
    // Edits a copy, so Cancel leaves the grid unchanged.
    DeriveElementRow row = grid_.Row(focused);
    if (!EditElement(row)) return;
    grid_.Replace(focused, std::move(row));
    ShowFocus();
}

void CDeriveGraphElementsTabPage::OnDelete()
{
    TakeFocusFromView();
    const int focused = grid_.FocusedRow();
    if (focused < 0) return;
    const std::string question = CodePageBytes(grid_.DeleteQuestion(focused));
    // The grid's question for the row is asked with word 1342; Cancel keeps the row.
    if (!services_.prompts.OkCancel(question, services_.words.GetTextString(1342))) return;
    grid_.Delete(focused);
    ShowFocus();
}
