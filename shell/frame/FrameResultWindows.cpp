/*
 * Adapts the frame's graph lists to the tools' dialogs. Each query fills a throwaway combo the
 * same way the frame's own combos are filled, then copies the items out, so the dialogs see the
 * same texts, icons and order.
 */
#include "shell/frame/FrameResultWindows.h"

#include <QComboBox>

#include "graphs/window/GraphWnd.h"
#include "shell/commands/WindowArea.h"
#include "shell/frame/ChildFrame.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/GraphLists.h"
#include "graphs/window/plot/PlotState.h"

std::vector<ResultWindow> CFrameResultWindows::OpenWindowsOfType(int32_t type) const
{
    // The combo is cleared first and empty windows are not added, so only windows of exactly this
    // type appear; each item's data is the child frame.
    QComboBox combo;
    lists_.FillWindowCombo(combo, ChildWindowType(type), false, true);
    std::vector<ResultWindow> windows;
    for (int i = 0; i < combo.count(); ++i)
        windows.push_back({combo.itemText(i), combo.itemIcon(i), combo.itemData(i).value<QObject*>()});
    return windows;
}

QString CFrameResultWindows::NextWindowTitle(int32_t type) const
{
    return windows_.NextWindowTitle(ChildWindowType(type));
}

std::vector<OpenGraph> CFrameResultWindows::GraphsOfType(int32_t type) const
{
    const std::vector<GraphListNode> nodes = lists_.ListGraphsOfType(ChildWindowType(type));
    QComboBox combo;
    lists_.FillGraphCombo(combo, nodes);
    std::vector<OpenGraph> graphs;
    for (int i = 0; i < combo.count(); ++i) {
        // The combo's item data is the node's index, so the node is looked up through it; series
        // and plot stay null when the window's view has no graph window.
        const GraphListNode& node = nodes[size_t(combo.itemData(i).toInt())];
        const CGraphWnd* window = node.child->GetView()->GraphWindow();
        graphs.push_back({combo.itemText(i), combo.itemIcon(i), window ? window->Plot().GetSeries(node.slot) : nullptr,
                          window ? &window->Plot() : nullptr});
    }
    return graphs;
}

std::vector<GraphRow> CFrameResultWindows::GraphRowsOfType(int32_t type) const
{
    return lists_.GraphRowsOf(lists_.ListGraphsOfType(ChildWindowType(type)), true);
}
