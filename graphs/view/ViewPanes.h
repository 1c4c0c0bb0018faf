#pragma once
// The view's two panes with the splitter bar between them and an anchor on each: lays them
// out for a table position and keeps them placed when the view changes size, so that the
// graph pane takes every change of size and the table pane keeps its own.
#include <memory>

class CChildAnchor;
class CSplitterBar;
class QWidget;

class CViewPanes {
public:
    // The panes are children of the view; none is owned.
    CViewPanes(QWidget& view, QWidget& graph, QWidget& table);
    ~CViewPanes();

    // Places the panes over the view's client area, anchors them and puts a new splitter bar
    // between them.
    void Layout(bool tableBelow, bool graphHalfHeight, int tableColumnWidth);
    // After a change of the view's size: both anchors, then the bar takes its panes again, so
    // a dragged edge goes back to where the anchors put it. Nothing before the first layout.
    void OnResize();

    CSplitterBar* Splitter() const { return splitter_.get(); }
    bool HasAnchors() const { return graphAnchor_ && tableAnchor_; }

private:
    QWidget& view_;
    QWidget& graph_;
    QWidget& table_;
    std::unique_ptr<CChildAnchor> graphAnchor_;
    std::unique_ptr<CChildAnchor> tableAnchor_;
    std::unique_ptr<CSplitterBar> splitter_;
};
