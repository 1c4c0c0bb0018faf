#include "shell/frame/FrameResultWindows.h"

#include <QComboBox>

#include "graphs/window/GraphWnd.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/ChildView.h"
#include "shell/frame/MainFrame.h"

std::vector<ResultWindow> CFrameResultWindows::OpenWindowsOfType(int32_t type) const
{
    QComboBox combo;
    frame_.GraphLists().FillWindowCombo(combo, ChildWindowType(type), false, true);
    std::vector<ResultWindow> windows;
    for (int i = 0; i < combo.count(); ++i)
        windows.push_back({combo.itemText(i), combo.itemIcon(i), combo.itemData(i).value<QObject*>()});
    return windows;
}

QString CFrameResultWindows::NextWindowTitle(int32_t type) const
{
    const auto windowType = ChildWindowType(type);
    return frame_.GetOpenWindowTitle(windowType, frame_.RegisterOpenWindow(nullptr, windowType));
}

std::vector<OpenGraph> CFrameResultWindows::GraphsOfType(int32_t type) const
{
    const std::vector<GraphListNode> nodes = frame_.GraphLists().ListGraphsOfType(ChildWindowType(type));
    QComboBox combo;
    frame_.GraphLists().FillGraphCombo(combo, nodes);
    std::vector<OpenGraph> graphs;
    for (int i = 0; i < combo.count(); ++i) {
        const GraphListNode& node = nodes[size_t(combo.itemData(i).toInt())];
        const CGraphWnd* window = node.child->GetView()->GraphWindow();
        graphs.push_back({combo.itemText(i), combo.itemIcon(i), window ? window->Plot().GetSeries(node.slot) : nullptr,
                          window ? &window->Plot() : nullptr});
    }
    return graphs;
}

std::vector<GraphRow> CFrameResultWindows::GraphRowsOfType(int32_t type) const
{
    return frame_.GraphLists().GraphRowsOf(frame_.GraphLists().ListGraphsOfType(ChildWindowType(type)), true);
}
