#include "graphs/view/ViewPanes.h"

#include <QWidget>

#include "graphs/view/ChildAnchor.h"
#include "graphs/view/PaneLayout.h"
#include "graphs/view/SplitterBar.h"

namespace {
void MoveTo(QWidget& window, const GraphRect& r)
{
    window.setGeometry(r.left, r.top, r.Width(), r.Height());
}
}  // namespace

CViewPanes::CViewPanes(QWidget& view, QWidget& graph, QWidget& table) : view_(view), graph_(graph), table_(table) {}

CViewPanes::~CViewPanes() = default;

void CViewPanes::Layout(bool tableBelow, bool graphHalfHeight, int tableColumnWidth)
{
    tableAnchor_.reset();
    graphAnchor_.reset();
    splitter_.reset();
    const PaneRects r = ComputePaneRects({0, 0, view_.width(), view_.height()}, tableBelow, graphHalfHeight, tableColumnWidth);
    MoveTo(graph_, r.graph);
    MoveTo(table_, r.table);
    if (tableBelow) {
        tableAnchor_ = std::make_unique<CChildAnchor>(&table_, &view_, anchorKeepStartScale, anchorKeepStartPin);
        graphAnchor_ = std::make_unique<CChildAnchor>(&graph_, &view_, anchorKeepStartScale, anchorKeepStartPin);
    } else {
        graphAnchor_ = std::make_unique<CChildAnchor>(&graph_, &view_, anchorScaleStartPin, anchorKeepStartPin);
        tableAnchor_ = std::make_unique<CChildAnchor>(&table_, &view_, anchorKeepStartPin, anchorKeepStartPin);
    }
    splitter_ = std::make_unique<CSplitterBar>(&view_, tableBelow);
    splitter_->show();
    splitter_->SetPanes(&graph_, &table_);
}

void CViewPanes::OnResize()
{
    if (!HasAnchors()) return;
    graphAnchor_->Apply(&graph_, &view_, 0, 0);
    tableAnchor_->Apply(&table_, &view_, 0, 0);
    splitter_->SetPanes(&graph_, &table_);
    view_.update();
}
