/*
 * Builds the graph-choice lists from the open-window registry. The List functions gather one node
 * for each occupied slot. GraphRowsOf turns nodes into display rows. The Fill functions put nodes
 * or windows into Qt widgets whose item data leads back to the node index or to the child frame.
 * Windows without a view are skipped throughout.
 */
#include "shell/frame/GraphLists.h"

#include <QComboBox>
#include <QTreeWidget>

#include "datastore/words/TextFormat.h"
#include "graphs/series/SeriesValues.h"
#include "graphs/window/GraphWnd.h"
#include "libraries/GuiText.h"
#include "shell/frame/ChildFrame.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/IconImageList.h"
#include "graphs/window/plot/PlotState.h"

bool CGraphLists::AnyGraphOpen() const
{
    bool any = false;
    // The callback has no way to stop the walk, so a flag is set instead of returning early.
    registry_.ForEachOpen([&](CChildFrame* child, ChildWindowType, int) {
        if (child->GetView() && !child->GetView()->Slots().empty()) any = true;
    });
    return any;
}

std::vector<GraphListNode> CGraphLists::ListGraphsOfType(ChildWindowType type) const
{
    std::vector<GraphListNode> nodes;
    registry_.ForEachOpen([&](CChildFrame* child, ChildWindowType childType, int) {
        // Windows of another type, or without a view, add nothing.
        if (childType != type || !child->GetView()) return;
        for (const SlotSeries& s : child->GetView()->Slots())
            nodes.push_back({child, s.slot, s.values, s.channel, s.unitsText});
    });
    return nodes;
}

std::vector<GraphListNode> CGraphLists::ListGraphsOfWindow(CChildFrame* child) const
{
    std::vector<GraphListNode> nodes;
    if (!child || !child->GetView()) return nodes;
    for (const SlotSeries& s : child->GetView()->Slots()) nodes.push_back({child, s.slot, s.values, s.channel, s.unitsText});
    return nodes;
}

std::vector<GraphRow> CGraphLists::GraphRowsOf(const std::vector<GraphListNode>& nodes, bool withTitle) const
{
    std::vector<GraphRow> rows;
    for (const GraphListNode& node : nodes) {
        if (!node.child || !node.child->GetView()) continue;
        GraphRow row;
        if (withTitle) row.windowTitle = node.child->windowTitle();
        // Slots are shown one-based with the units text, so slot 0 with units m gives "1 - m".
        row.slotText = BytesToQString(FormatText("%d - %s", {node.slot + 1, node.unitsText}));
        row.name = BytesToQString(node.values ? node.values->name : std::string());
        row.icon = icons_.Icon(kIconListGraphImage);
        row.slot = node.slot;
        // The series stays null when the view has no graph window.
        row.series = node.child->GetView()->GraphWindow() ? node.child->GetView()->GraphWindow()->Plot().GetSeries(node.slot)
                                                           : nullptr;
        row.window = node.child;
        rows.push_back(std::move(row));
    }
    return rows;
}

void CGraphLists::FillGraphList(QTreeWidget& list, const std::vector<GraphListNode>& nodes, bool withTitle) const
{
    list.clear();
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Rows are built one node at a time. A skipped node leaves no row while i still counts it,
        // so the item data always equals the node's index.
        const std::vector<GraphRow> rows = GraphRowsOf({nodes[i]}, withTitle);
        if (rows.empty()) continue;
        QStringList columns;
        if (withTitle) columns << rows[0].windowTitle;
        columns << rows[0].slotText << rows[0].name;
        auto* row = new QTreeWidgetItem(&list, columns);
        row->setIcon(0, rows[0].icon);
        row->setData(0, Qt::UserRole, int(i));
    }
}

void CGraphLists::FillGraphCombo(QComboBox& combo, const std::vector<GraphListNode>& nodes) const
{
    combo.clear();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const GraphListNode& node = nodes[i];
        const int number = node.child ? node.child->GetWindowNumber() : -1;
        const QString title = node.child ? node.child->windowTitle() : QString();
        const QString name = BytesToQString(node.values ? node.values->name : std::string());
        combo.addItem(icons_.Icon(0),
                      QStringLiteral("%1-%2  :  '%3'  -  '%4'").arg(number + 1).arg(node.slot + 1).arg(title, name),
                      int(i));
    }
    // The first item is selected, or none when the combo is empty.
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}

void CGraphLists::FillWindowCombo(QComboBox& combo, ChildWindowType type, bool alsoEmpty, bool clear) const
{
    // Without clear, items are appended, so a caller can collect windows of several types into one
    // combo.
    if (clear) combo.clear();
    registry_.ForEachOpen([&](CChildFrame* child, ChildWindowType childType, int) {
        if (childType == type || (alsoEmpty && childType == childEmpty))
            combo.addItem(icons_.Icon(0), child->windowTitle(), QVariant::fromValue(static_cast<QObject*>(child)));
    });
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}
