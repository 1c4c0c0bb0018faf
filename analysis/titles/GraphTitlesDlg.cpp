/*
 * Edits a graph window's title and its graphs' names in one dialog. The window title is edited in
 * place. A name is changed through a CEditGraphTitlesDlg opened for the first selected row, which
 * writes only into the list. WindowTitle and Names read the widgets back; nothing reaches the
 * window here, and the caller applies both after OK.
 */
#include "analysis/titles/GraphTitlesDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/HintBox.h"
#include "analysis/dialogs/ListColumns.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/titles/EditGraphTitlesDlg.h"
#include "datastore/words/WordTable.h"

namespace {
// The width, in average characters, of the list's client area that the column twelfths are taken of.
constexpr int kDesignedListChars = 48;
}  // namespace

CGraphTitlesDlg::CGraphTitlesDlg(const QString& windowTitle, const std::vector<GraphRow>& rows,
                                 const CWordTable& words, QWidget* parent)
    : QDialog(parent), words_(words), title_(new QLineEdit(windowTitle, this)), list_(new QTreeWidget(this))
{
    auto word = [&](int number) { return CodePageText(words.GetText(number)); };
    setWindowTitle(word(892));
    resize(480, 320);
    auto* layout = new QVBoxLayout(this);
    // Word 1379 is shown in a hint box above the fields.
    layout->addWidget(MakeHintBox(this, word(1379), 1));

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(word(944), this));
    title_->setObjectName("windowTitle");
    titleRow->addWidget(title_, 1);
    layout->addLayout(titleRow);

    auto* group = new QGroupBox(word(952), this);
    auto* groupLayout = new QVBoxLayout(group);
    list_->setObjectName("graphList");
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->header()->setSectionsClickable(false);
    list_->setHeaderLabels({word(952), word(894)});
    // Rows carry no index: Names reads them back by position, so the list's row order must match
    // the caller's rows.
    for (const GraphRow& row : rows) new QTreeWidgetItem(list_, {row.slotText, row.name});
    groupLayout->addWidget(list_);
    auto* edit = new QPushButton(word(135), group);
    edit->setObjectName("editTitle");
    // Without this, the Edit button would become the default button whenever it has focus, and
    // Enter would open the editor instead of pressing OK.
    edit->setAutoDefault(false);
    groupLayout->addWidget(edit, 0, Qt::AlignLeft);
    layout->addWidget(group, 1);
    layout->addWidget(MakeDialogButtons(*this, word(0), word(1)));

    connect(edit, &QPushButton::clicked, this, &CGraphTitlesDlg::OnEditTitle);
    // A double-click runs OnEditTitle on the selected row.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnEditTitle(); });
    SetupColumns();
}

void CGraphTitlesDlg::SetupColumns()
{
    // The column widths are taken against 48 average characters in the list's font.
    SetColumnTwelfths(*list_, list_->fontMetrics().averageCharWidth() * kDesignedListChars, {3.5, 15});
}

QString CGraphTitlesDlg::WindowTitle() const { return title_->text(); }

std::vector<QString> CGraphTitlesDlg::Names() const
{
    std::vector<QString> names;
    // Column 1 holds the name as last edited, so unchanged rows give back their original names.
    for (int i = 0; i < list_->topLevelItemCount(); ++i) names.push_back(list_->topLevelItem(i)->text(1));
    return names;
}

// Does nothing when no row is selected. If the sub-dialog is cancelled, the row keeps its name.
void CGraphTitlesDlg::OnEditTitle()
{
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; i < list_->topLevelItemCount() && !first; ++i)
        if (list_->topLevelItem(i)->isSelected()) first = list_->topLevelItem(i);
    if (!first) return;
    // The sub-dialog shows the slot text as the graph's label and starts from the row's current
    // name.
    CEditGraphTitlesDlg dialog(first->text(0), first->text(1), words_, this);
    if (dialog.exec() == QDialog::Accepted) first->setText(1, dialog.Title());
}
