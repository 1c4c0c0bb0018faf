/*
 * Collects a merge request from checkboxes for the kinds of result, a result-window group and a
 * checklist of the mergeable graphs, all ticked at first. The getters read the widgets' current
 * state, and Choice bundles them with the window type and the source window's table date mode,
 * both taken at construction. OK only checks that a kind and a graph are ticked before accepting;
 * building the results is left to the caller.
 */
#include "analysis/merge/MergeGraphsDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/dialogs/AverageMinimumMaximumChecks.h"
#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/WordTable.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/plot/PlotOptions.h"

CMergeGraphsDlg::CMergeGraphsDlg(const CGraphWnd& window, int32_t windowType, const CWordTable& words,
                                 IPrompts& prompts, const IResultWindows& windows, QWidget* parent)
    : QDialog(parent),
      words_(words),
      prompts_(prompts),
      windowType_(windowType),
      tableDateMode_(window.Options().tableDateMode)
{
    auto word = [&words](int n) { return CodePageText(words.GetText(n)); };
    setWindowTitle(word(1291));

    kinds_ = new CAverageMinimumMaximumChecks(words, {1294, 1295, 1296, 1297}, this);
    group_ = new CResultWindowGroup(words, windows, windowType, this);
    group_->AppendEmptyWindows();

    auto* explanation = new QLabel(word(1389), this);
    explanation->setWordWrap(true);

    list_ = new QTreeWidget(this);
    list_->setColumnCount(1);
    list_->setRootIsDecorated(false);
    // The heading comes from the active graph's category; with no active graph the category part
    // is empty.
    list_->setHeaderLabels({CodePageText(MergeListHeading(window.Plot(), words))});
    list_->header()->setStretchLastSection(true);
    for (const MergeRow& row : ListMergeGraphs(window.Plot())) {
        auto* item = new QTreeWidgetItem(list_, {CodePageText(row.text)});
        item->setData(0, Qt::UserRole, row.slot);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Every graph starts ticked, so OK with the defaults merges all listed graphs.
        item->setCheckState(0, Qt::Checked);
    }

    auto* buttons = MakeDialogButtons(*this, word(0), word(1), [this] { OnOK(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kinds_);
    layout->addWidget(group_);
    layout->addWidget(explanation);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    setMinimumWidth(400);
}

std::vector<MergeKind> CMergeGraphsDlg::Kinds() const
{
    std::vector<MergeKind> kinds;
    // The checks are indexed in the same order as kMergeKinds, so checks[i] pairs with
    // kMergeKinds[i]: ticking minimum and maximum gives {combineMinimum, combineMaximum}.
    const QCheckBox* checks[] = {kinds_->Average(), kinds_->Minimum(), kinds_->Maximum()};
    for (size_t i = 0; i < kMergeKinds.size(); ++i)
        if (checks[i]->isChecked()) kinds.push_back(kMergeKinds[i]);
    return kinds;
}

std::vector<int> CMergeGraphsDlg::Slots() const
{
    std::vector<int> ticked;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        // The slot comes from the item's data, so slots skipped when the list was built do not
        // shift the result.
        if (item->checkState(0) == Qt::Checked) ticked.push_back(item->data(0, Qt::UserRole).toInt());
    }
    return ticked;
}

bool CMergeGraphsDlg::NewWindow() const { return group_->NewWindow(); }
QObject* CMergeGraphsDlg::TargetWindow() const { return group_->TargetWindow(); }
QString CMergeGraphsDlg::WindowName() const { return group_->WindowName(); }

MergeChoice CMergeGraphsDlg::Choice() const
{
    // The braces fill ResultWindowPlan in its field order (new-window flag, target, type, name);
    // the table date mode is set afterwards because it is not among them.
    MergeChoice choice{Kinds(), Slots(), {NewWindow(), TargetWindow(), windowType_, WindowName().toStdString()}};
    choice.window.tableDateMode = tableDateMode_;
    return choice;
}

void CMergeGraphsDlg::OnOK()
{
    // Kinds are checked before graphs, so with neither ticked only the kinds message appears; each
    // failed check leaves the dialog open.
    if (Kinds().empty()) {
        prompts_.Error(words_.GetTextString(1334), "Error");
        return;
    }
    if (Slots().empty()) {
        prompts_.Error(words_.GetTextString(1339), "Error");
        return;
    }
    accept();
}
