/*
 * Lists copies of the text annotations of the plot's series, lets the user edit or delete them,
 * and writes them back only on OK. FillList rebuilds the rows from items_, and each row carries
 * its item's index. Clearing a copy's text therefore hides its row without shifting any other
 * index. ApplyChanges then hands all the copies to ApplyTextItems. Cancel drops every change,
 * because nothing reaches the series before accept.
 */
#include "analysis/texts/TextListDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/HintBox.h"
#include "analysis/dialogs/ListColumns.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/texts/AddTextDlg.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"

namespace {
// The width, in average characters, of the list's client area that the column twelfths are taken of.
constexpr int kDesignedListChars = 56;
}  // namespace

CTextListDlg::CTextListDlg(CGraphWnd& window, const CTextLibrary& library, const CWordTable& words, IPrompts& prompts,
                           QWidget* parent)
    : QDialog(parent), window_(window), library_(library), words_(words), prompts_(prompts),
      list_(new QTreeWidget(this))
{
    // Without series values, items_ stays empty and the list shows nothing.
    if (const SeriesValues* values = window.Plot().GetSeriesValues(-1)) items_ = CopyTextItems(*values);

    setWindowTitle(Word(862));
    resize(520, 300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHintBox(this, Word(1386), 1));

    list_->setObjectName("textList");
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->header()->setSectionsClickable(false);
    list_->setHeaderLabels({Word(884), Word(864), Word(859)});
    layout->addWidget(list_);

    auto* buttons = new QHBoxLayout;
    auto* edit = new QPushButton(Word(135), this);
    edit->setObjectName("editText");
    edit->setAutoDefault(false);
    auto* remove = new QPushButton(Word(245), this);
    remove->setObjectName("deleteText");
    remove->setAutoDefault(false);
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(MakeDialogButtons(*this, Word(0), Word(1)));
    layout->addLayout(buttons);

    connect(edit, &QPushButton::clicked, this, &CTextListDlg::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CTextListDlg::OnDelete);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });
    SetupColumns();
    FillList();
}

QString CTextListDlg::Word(int number) const { return CodePageText(words_.GetText(number)); }

void CTextListDlg::SetupColumns()
{
    // Time, date and text get 3, 3 and 10 twelfths of a width of 56 average characters of the
    // list's font.
    SetColumnTwelfths(*list_, list_->fontMetrics().averageCharWidth() * kDesignedListChars, {3, 3, 10});
}

void CTextListDlg::FillList()
{
    list_->clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        const TextAnnotation& copy = items_[i].copy;
        // A cleared text marks a deleted item, which gets no row.
        if (copy.text.empty()) continue;
        std::string time, date;
        window_.Labels().FormatXText(copy.sampleTime, time, date);
        auto* row = new QTreeWidgetItem(list_, {CodePageText(time), CodePageText(date), CodePageText(copy.text)});
        // The row keeps the item's index, which differs from the row's place once rows are
        // skipped.
        row->setData(0, Qt::UserRole, qulonglong(i));
    }
}

std::vector<size_t> CTextListDlg::SelectedItems() const
{
    std::vector<std::pair<int, size_t>> rows;
    for (QTreeWidgetItem* row : list_->selectedItems())
        rows.emplace_back(list_->indexOfTopLevelItem(row), size_t(row->data(0, Qt::UserRole).toULongLong()));
    // Sorting by list position puts the topmost selected row first, whatever order the rows were
    // picked in.
    std::sort(rows.begin(), rows.end());
    std::vector<size_t> items;
    for (const auto& row : rows) items.push_back(row.second);
    return items;
}

void CTextListDlg::OnDelete()
{
    const std::vector<size_t> selected = SelectedItems();
    if (selected.empty()) return;
    // Clearing the text rather than erasing the item keeps every stored index valid.
    for (size_t item : selected) items_[item].copy.text.clear();
    FillList();
}

void CTextListDlg::OnEdit()
{
    const std::vector<size_t> selected = SelectedItems();
    if (selected.empty()) return;
    TextAnnotation& copy = items_[selected.front()].copy;
    const TextPositionFrame frame = TextPositionFrameOf(window_.Plot());
    // Passing the copy's text opens the dialog in edit mode. The copy's x is turned into a dialog
    // position here and turned back after OK.
    CAddTextDlg dialog(frame, int32_t(TextPositionOfX(frame, copy.sampleTime)), copy.value, copy.text, library_,
                       words_, prompts_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // An edit that ends with no text goes through OnDelete as a deletion.
    if (dialog.Text().empty()) {
        OnDelete();
        return;
    }
    MoveAnnotation(copy, int32_t(TextPositionToX(frame, dialog.Position())));
    copy.text = dialog.Text();
    FillList();
}

void CTextListDlg::ApplyChanges()
{
    CGraphSeries* series = window_.Plot().GetSeries(-1);
    if (!series) return;
    // The series is marked before the items are applied, and only when the window has a series.
    series->Channel().annotationsModified = 1;
    // ApplyTextItems is given a callback that deletes the window's text annotation at a position.
    ApplyTextItems(items_, series->Values(),
                   [this](int position) { window_.Annotations().DeleteTextAnnotation(position, false); });
    window_.Redraw(0);
}

void CTextListDlg::accept()
{
    // Changes reach the series only here, before the dialog closes.
    ApplyChanges();
    QDialog::accept();
}
