#include "graphs/view/ViewPanes.h"

#include <QWidget>
#include <algorithm>

#include "graphs/view/ChildAnchor.h"
#include "graphs/view/PaneLayout.h"
#include "graphs/view/SplitterBar.h"

namespace {
// A rectangle past a kept edge leaves the window empty at its far edge: a widget cannot take a
// negative size, and the splitter lays the pane back from that edge.
void MoveTo(QWidget& window, const GraphRect& r)
{
    window.setGeometry(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.Width(), 0),
                       std::max(r.Height(), 0));
}
}  // namespace

CViewPanes::CViewPanes(QWidget& view, QWidget& graph, QWidget& table) : view_(view), graph_(graph), table_(table) {}

CViewPanes::~CViewPanes() = default;

void CViewPanes::Layout(bool tableBelow, bool graphHalfHeight, int tableWidthBeside)
{
    tableAnchor_.reset();
    graphAnchor_.reset();
    splitter_.reset();
    tableBelow_ = tableBelow;
    const PaneRects r = ComputePaneRects(Client(), tableBelow, graphHalfHeight, tableWidthBeside);
    // The anchors keep the rectangles the panes ask for, so that a view laid out too small
    // gives the table back its room when it grows.
    if (tableBelow) {
        tableAnchor_ = std::make_unique<CChildAnchor>(r.table, &view_, anchorKeepStartScale, anchorKeepStartPin);
        graphAnchor_ = std::make_unique<CChildAnchor>(r.graph, &view_, anchorKeepStartScale, anchorKeepStartPin);
    } else {
        graphAnchor_ = std::make_unique<CChildAnchor>(r.graph, &view_, anchorScaleStartPin, anchorKeepStartPin);
        tableAnchor_ = std::make_unique<CChildAnchor>(r.table, &view_, anchorKeepStartPin, anchorKeepStartPin);
    }
    splitter_ = std::make_unique<CSplitterBar>(&view_, tableBelow);
    splitter_->show();
    Place(r);
}

void CViewPanes::OnResize()
{
    if (!HasAnchors()) return;
    Place({graphAnchor_->RectIn(&view_), tableAnchor_->RectIn(&view_)});
    view_.update();
}

GraphRect CViewPanes::Client() const { return {0, 0, view_.width(), view_.height()}; }

void CViewPanes::Place(const PaneRects& anchored)
{
    const PaneRects r = GiveTableWay(anchored, Client(), tableBelow_);
    MoveTo(graph_, r.graph);
    MoveTo(table_, r.table);
    splitter_->SetPanes(&graph_, &table_);
}
