#pragma once
// The view's two panes with the splitter bar between them and an anchor on each: lays them
// out for a table position and keeps them placed when the view changes size, so that the
// graph pane takes every change of size and the table pane keeps its own.
#include <memory>

#include "graphs/view/PaneLayout.h"

class CChildAnchor;
class CSplitterBar;
class QWidget;

class CViewPanes {
public:
    // The panes are children of the view; none is owned.
    CViewPanes(QWidget& view, QWidget& graph, QWidget& table);
    ~CViewPanes();

    // Places the panes over the view's client area, anchors them and puts a new splitter bar
    // between them. In a view too small for both the table gives way to the graph.
    void Layout(bool tableBelow, bool graphHalfHeight, int tableWidthBeside);
    // After a change of the view's size: both anchors, then the bar takes its panes again, so
    // a dragged edge goes back to where the anchors put it. Nothing before the first layout.
    void OnResize();

    CSplitterBar* Splitter() const { return splitter_.get(); }
    bool HasAnchors() const { return graphAnchor_ && tableAnchor_; }

private:
    GraphRect Client() const;
    // The panes moved to their rectangles, the table giving way where the view is too small,
    // and laid against the bar.
    void Place(const PaneRects& anchored);

    QWidget& view_;
    QWidget& graph_;
    QWidget& table_;
    std::unique_ptr<CChildAnchor> graphAnchor_;
    std::unique_ptr<CChildAnchor> tableAnchor_;
    std::unique_ptr<CSplitterBar> splitter_;
    bool tableBelow_ = false;
};
