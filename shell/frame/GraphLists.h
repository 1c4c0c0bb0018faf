#pragma once
// The open graph windows and their graphs as the graph-choice dialogs offer them: lists of the
// graphs of a window type or of one window, the rows the lists show, and the combos and list
// views filled from them.
#include <string>
#include <vector>

#include "analysis/dialogs/ResultWindows.h"
#include "shell/frame/ChildWindowType.h"
#include "shell/frame/OpenWindowRegistry.h"

class CChildFrame;
class CIconImageList;
class QComboBox;
class QTreeWidget;
struct ChannelSetup;
struct SeriesValues;

// One open graph in the lists the graph-choice dialogs offer.
struct GraphListNode {
    CChildFrame* child = nullptr;
    int slot = -1;
    const SeriesValues* values = nullptr;
    const ChannelSetup* channel = nullptr;
    std::string unitsText;
};

class CGraphLists {
public:
    static constexpr int kIconListGraphImage = 25;

    CGraphLists(const OpenWindowRegistry& registry, const CIconImageList& icons) : registry_(registry), icons_(icons) {}

    // Some open window shows a series.
    bool AnyGraphOpen() const;
    std::vector<GraphListNode> ListGraphsOfType(ChildWindowType type) const;
    // The graphs of one window; none without a window or view.
    std::vector<GraphListNode> ListGraphsOfWindow(CChildFrame* child) const;
    // The rows the graph lists show for the nodes, in their order; the window title only with
    // `withTitle`.
    std::vector<GraphRow> GraphRowsOf(const std::vector<GraphListNode>& nodes, bool withTitle) const;
    // Rows whose item data is the node's index in the list.
    void FillGraphList(QTreeWidget& list, const std::vector<GraphListNode>& nodes, bool withTitle) const;
    void FillGraphCombo(QComboBox& combo, const std::vector<GraphListNode>& nodes) const;
    // Items whose data is the child frame (a QObject pointer).
    void FillWindowCombo(QComboBox& combo, ChildWindowType type, bool alsoEmpty, bool clear) const;

private:
    const OpenWindowRegistry& registry_;
    const CIconImageList& icons_;
};
