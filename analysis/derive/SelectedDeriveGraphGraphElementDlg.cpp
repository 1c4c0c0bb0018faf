/*
 * Edits a graph element of Derive Graph: its operator, the graph it reads and an optional lookup
 * table. Every control writes into copy_. TakeGraph points the element's values and channel at the
 * chosen series, ShowGraph redraws the graph list and enables OK only while a graph is set, and
 * ShowLookup redraws the one-row lookup list. accept checks the graph and lookup table before
 * copying copy_ back over the caller's row.
 */
#include "analysis/derive/SelectedDeriveGraphGraphElementDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/derive/LookupTableChooser.h"
#include "analysis/derive/LookupTableCheck.h"
#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/ListColumns.h"
#include "analysis/dialogs/OperatorCombo.h"
#include "analysis/dialogs/ResultWindows.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/titles/GraphSelectDlg.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"

namespace {

// Window types whose graphs may be offered; any other active window type leaves the graph list
// empty.
constexpr int kDataWindow = 1;
constexpr int kHighRateWindow = 2;
// The width, in average characters, of the graph list's client area that its column twelfths are taken of.
constexpr int kDesignedGraphListChars = 52;

// A flat, row-selecting list with fixed, non-clickable headers, as both lists of the dialog use.
QTreeWidget* MakeList(const char* name, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsClickable(false);
    return list;
}

QToolButton* MakeChooseButton(const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText("...");
    return button;
}

}  // namespace

CSelectedDeriveGraphGraphElementDlg::CSelectedDeriveGraphGraphElementDlg(DeriveElementRow& element,
                                                                         const DeriveDialogServices& services,
                                                                         QWidget* parent)
    : QDialog(parent),
      element_(element),
      copy_(element),
      services_(services),
      operators_(new QComboBox(this)),
      graphList_(MakeList("1211", this)),
      lookupCheck_(nullptr),
      lookupList_(MakeList("1202", this))
{
    // graphs_ is filled once here, so graphs opened while the dialog is up are not offered.
    if (services.activeWindowType == kDataWindow || services.activeWindowType == kHighRateWindow)
        graphs_ = services.windows.GraphRowsOfType(services.activeWindowType);
    auto word = [&](int n) { return CodePageText(services.words.GetText(n)); };
    setWindowTitle(word(1287));
    resize(520, 330);

    operators_->setObjectName("1135");
    FillOperatorCombo(operators_, services.words, copy_.element.op, false, true, false);
    auto* operatorLabel = new QLabel(word(923), this);
    operatorLabel->setObjectName("1084");
    operatorLabel->setBuddy(operators_);

    auto* graphGroup = new QGroupBox(word(952), this);
    graphGroup->setObjectName("1209");
    auto* graphLabel = new QLabel(word(895), graphGroup);
    graphLabel->setObjectName("1210");
    graphList_->setParent(graphGroup);
    graphList_->setHeaderLabels({word(893), word(952), word(894)});
    // The graph list is sized to about two text lines plus a margin, room for the header and one
    // row.
    graphList_->setFixedHeight(graphList_->fontMetrics().height() * 2 + 28);
    auto* chooseGraph = MakeChooseButton("1212", graphGroup);
    auto* graphLayout = new QGridLayout(graphGroup);
    graphLayout->addWidget(graphLabel, 0, 0, 1, 2);
    graphLayout->addWidget(graphList_, 1, 0);
    graphLayout->addWidget(chooseGraph, 1, 1, Qt::AlignTop);

    auto* lookupGroup = new QGroupBox(word(1286), this);
    lookupGroup->setObjectName("1206");
    lookupCheck_ = new QCheckBox(word(942), lookupGroup);
    lookupCheck_->setObjectName("1158");
    lookupList_->setParent(lookupGroup);
    lookupList_->setHeaderHidden(true);
    lookupList_->setColumnCount(2);
    // The lookup list has no header and shows a single row, so one line plus a margin is enough.
    lookupList_->setFixedHeight(lookupList_->fontMetrics().height() + 16);
    auto* chooseLookup = MakeChooseButton("1203", lookupGroup);
    auto* lookupLayout = new QGridLayout(lookupGroup);
    lookupLayout->addWidget(lookupCheck_, 0, 0, 1, 2);
    lookupLayout->addWidget(lookupList_, 1, 0);
    lookupLayout->addWidget(chooseLookup, 1, 1, Qt::AlignTop);

    QDialogButtonBox* buttons = MakeDialogButtons(*this, word(0), word(1));
    // OK is looked up by the object name MakeDialogButtons gives it, so ShowGraph can enable and
    // disable it.
    ok_ = buttons->findChild<QPushButton*>("1");

    auto* operatorRow = new QHBoxLayout;
    operatorRow->addWidget(operatorLabel);
    operatorRow->addWidget(operators_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(operatorRow);
    layout->addWidget(graphGroup);
    layout->addWidget(lookupGroup);
    layout->addWidget(buttons);

    // A new element takes the first graph, with add.
    if (!copy_.HasGraph() && !graphs_.empty()) {
        // This happens before the signal connections below, so the operator is set in copy_
        // directly, and setCurrentIndex only updates what the combo shows.
        TakeGraph(graphs_.front());
        copy_.element.op = deriveAdd;
        copy_.element.kind = deriveGraph;
        operators_->setCurrentIndex(operators_->findData(int(deriveAdd)));
    }
    ShowGraph();
    // setChecked runs before toggled is connected, so the list's enabled state is set here
    // explicitly.
    lookupCheck_->setChecked(copy_.element.applyLookup == 1);
    lookupList_->setEnabled(copy_.element.applyLookup == 1);
    std::string description;
    // The result is not checked; on failure the description is empty and the list shows the name
    // alone.
    ReadLookupDescription(services.dataFolder, copy_.element.lookupName, description);
    ShowLookup(description);
    // Called here and again in showEvent, because the viewport widths used for the lookup columns
    // are only settled once the dialog is shown.
    SetUpColumns();

    connect(operators_, &QComboBox::currentIndexChanged, this, [this] {
        if (operators_->currentIndex() >= 0) copy_.element.op = int8_t(operators_->currentData().toInt());
    });
    connect(chooseGraph, &QToolButton::clicked, this, [this] { OnChooseGraph(); });
    connect(graphList_, &QTreeWidget::itemDoubleClicked, this, [this] { OnChooseGraph(); });
    connect(lookupCheck_, &QCheckBox::toggled, this, [this](bool on) {
        copy_.element.applyLookup = on ? 1 : 0;
        lookupList_->setEnabled(on);
    });
    connect(chooseLookup, &QToolButton::clicked, this, [this] { OnChooseLookup(); });
    connect(lookupList_, &QTreeWidget::itemDoubleClicked, this, [this] { OnChooseLookup(); });
}

void CSelectedDeriveGraphGraphElementDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    SetUpColumns();
}

void CSelectedDeriveGraphGraphElementDlg::SetUpColumns()
{
    // The graph list's twelfths come from a width of 52 average characters rather than from its
    // current viewport.
    SetColumnTwelfths(*graphList_, graphList_->fontMetrics().averageCharWidth() * kDesignedGraphListChars, {3.5, 4, 15});
    const double lookupTwelfth = lookupList_->viewport()->width() / 12.0;
    // With a 240-pixel viewport a twelfth is 20, giving columns of 60 and 170 pixels.
    lookupList_->setColumnWidth(0, int(3 * lookupTwelfth));
    lookupList_->setColumnWidth(1, int(8.5 * lookupTwelfth));
}

void CSelectedDeriveGraphGraphElementDlg::TakeGraph(const GraphRow& row)
{
    copy_.graph = row;
    // A row without a series leaves both pointers null, so HasGraph is false and OK stays greyed.
    copy_.element.values = row.series ? &row.series->Values() : nullptr;
    copy_.element.channel = row.series ? &row.series->Channel() : nullptr;
}

void CSelectedDeriveGraphGraphElementDlg::ShowGraph()
{
    graphList_->clear();
    if (copy_.HasGraph()) {
        // At most one row is shown: the graph currently held by copy_.
        auto* item = new QTreeWidgetItem(graphList_, {copy_.graph.windowTitle, copy_.graph.slotText, copy_.graph.name});
        item->setIcon(0, copy_.graph.icon);
    }
    ok_->setEnabled(copy_.HasGraph());
}

void CSelectedDeriveGraphGraphElementDlg::ShowLookup(const std::string& description)
{
    lookupList_->clear();
    // A row is shown even when no table is named, with empty texts.
    auto* item = new QTreeWidgetItem(lookupList_, {CodePageText(copy_.element.lookupName), CodePageText(description)});
    if (services_.icons) item->setIcon(0, services_.icons(CElementGridCtrl::kLookupIcon));
}

void CSelectedDeriveGraphGraphElementDlg::OnChooseGraph()
{
    if (graphs_.empty()) return;
    CGraphSelectDlg select(graphs_, services_.words, this);
    // An index past the end of graphs_ is ignored, as is a cancelled or empty choice.
    if (select.exec() != QDialog::Accepted || !select.Chosen() || *select.Chosen() >= graphs_.size()) return;
    TakeGraph(graphs_[*select.Chosen()]);
    ShowGraph();
}

void CSelectedDeriveGraphGraphElementDlg::OnChooseLookup()
{
    // Choosing is refused while the lookup check box is off, which also covers a double-click on
    // the disabled list.
    if (copy_.element.applyLookup != 1) return;
    const std::optional<ChosenLookupTable> chosen =
        services_.lookups.ChooseLookupTable(this, services_.words.GetTextString(1333));
    if (!chosen) return;
    // Only the name is stored in the element; the description is just displayed.
    copy_.element.lookupName = chosen->name;
    ShowLookup(chosen->description);
}

void CSelectedDeriveGraphGraphElementDlg::accept()
{
    // Without a graph, OK does nothing and the dialog stays open.
    if (!copy_.HasGraph()) return;
    // With the lookup on, a missing or unreadable table shows its message and keeps the dialog
    // open.
    if (copy_.element.applyLookup == 1 &&
        !CheckLookupTable(services_.dataFolder, copy_.element.lookupName, services_.words, services_.prompts))
        return;
    element_ = copy_;
    QDialog::accept();
}
