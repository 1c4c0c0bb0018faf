/*
 * Keeps two Qt scroll bars, children of the window, in step with the plot state. Show computes the
 * bar states from the X extent and the active axis, then applies them with setting_ raised, so the
 * valueChanged signals it causes never reach the move handlers. Its result tells the window
 * whether ClientRect shrank or grew, after which Place lays the bars along the new edges.
 */
#include "graphs/window/interaction/GraphScrollBars.h"

#include <algorithm>

#include "graphs/window/plot/PlotState.h"

namespace {

void ApplyBar(QScrollBar& bar, const ScrollBarState& state, bool& visibilityChanged)
{
    // isHidden() equal to shown means the visibility disagrees with the state, and only then is it
    // changed and reported.
    if (bar.isHidden() == state.shown) {
        bar.setHidden(!state.shown);
        visibilityChanged = true;
    }
    // A hidden bar keeps its old range. For a shown bar only the properties that differ are set,
    // so no needless valueChanged is raised.
    if (!state.shown) return;
    if (bar.minimum() != state.minimum || bar.maximum() != state.maximum) bar.setRange(state.minimum, state.maximum);
    if (bar.pageStep() != state.pageStep) bar.setPageStep(state.pageStep);
    if (bar.value() != state.value) bar.setValue(state.value);
}

}  // namespace

GraphScrollBars::GraphScrollBars(QWidget& window, std::function<void(int)> horizontalMoved,
                                 std::function<void(int)> verticalMoved)
    : horizontal_(new QScrollBar(Qt::Horizontal, &window)), vertical_(new QScrollBar(Qt::Vertical, &window))
{
    horizontal_->hide();
    vertical_->hide();
    QObject::connect(horizontal_, &QScrollBar::valueChanged, &window, [this, moved = std::move(horizontalMoved)](int q) {
        if (!setting_) moved(q);
    });
    QObject::connect(vertical_, &QScrollBar::valueChanged, &window, [this, moved = std::move(verticalMoved)](int q) {
        if (!setting_) moved(q);
    });
}

GraphRect GraphScrollBars::ClientRect() const
{
    const QWidget& window = *horizontal_->parentWidget();
    GraphRect r{0, 0, window.width(), window.height()};
    if (!vertical_->isHidden()) r.right -= vertical_->sizeHint().width();
    if (!horizontal_->isHidden()) r.bottom -= horizontal_->sizeHint().height();
    // Clamped at 0, so a window narrower than the vertical bar yields an empty client area, never
    // a negative one.
    r.right = std::max(r.right, 0);
    r.bottom = std::max(r.bottom, 0);
    return r;
}

void GraphScrollBars::Place(const GraphRect& client)
{
    vertical_->setGeometry(client.right, 0, vertical_->sizeHint().width(), client.bottom);
    horizontal_->setGeometry(0, client.bottom, client.right, horizontal_->sizeHint().height());
}

bool GraphScrollBars::Show(const PlotState& plot)
{
    const XExtent& x = plot.extent;
    horizontalState_ = MakeHorizontalBar(x.fullStart, x.fullEnd, x.visibleStart, x.visibleEnd, plot.xTicks.step);
    const SeriesAxis* axis = plot.GetSeriesAxis(-1);
    // With no active axis the vertical state is a default VerticalBar.
    verticalState_ = axis ? MakeVerticalBar(axis->fullMinimum, axis->fullMaximum, axis->visibleMinimum,
                                            axis->visibleMaximum, axis->tickStep)
                          : VerticalBar{};
    setting_ = true;
    bool changed = false;
    ApplyBar(*horizontal_, horizontalState_.bar, changed);
    ApplyBar(*vertical_, verticalState_.bar, changed);
    setting_ = false;
    return changed;
}
