/*
 * Draws the bar between two sibling panes and lets the user drag it. SetPanes sets the bar on the
 * first pane's far edge, lays both panes against it and takes the limits from them. During a drag
 * a rubber band in the parent follows the mouse. Only the release moves the bar: it is clamped
 * between the limits, the panes are laid against it again and Moved is emitted. Each pane overlaps
 * the bar by kBorder pixels, and the bar is raised again after every layout so it stays drawn over
 * them.
 */
#include "graphs/view/SplitterBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QStyle>
#include <algorithm>

namespace {
// The overlap of each pane with the bar.
constexpr int kBorder = 1;
}  // namespace

// The bar is raised above its siblings at once. Its limits cover the whole parent until SetPanes
// narrows them.
CSplitterBar::CSplitterBar(QWidget* parent, bool horizontal)
    : QWidget(parent), feedback_(new QRubberBand(QRubberBand::Rectangle, parent)), horizontal_(horizontal)
{
    setCursor(horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
    raise();
    minimum_ = 0;
    maximum_ = horizontal ? parent->height() : parent->width();
}

// The rubber band belongs to the parent, not to the bar, so the bar deletes it itself. The
// QPointer is null if the parent already destroyed it, and then the delete does nothing.
CSplitterBar::~CSplitterBar()
{
    delete feedback_;
}

int CSplitterBar::Thickness() const
{
    // At least 2 pixels, whatever the style reports.
    return std::max(2, style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, this));
}

void CSplitterBar::SetPanes(QWidget* first, QWidget* second)
{
    first_ = first;
    second_ = second;
    const QRect g = first->geometry();
    const int frame = Thickness();
    if (horizontal_) {
        const int bottom = g.y() + g.height();
        // Example: the first pane's bottom is 200 and the thickness is 5, so the bar spans y 198
        // to 202.
        setGeometry(g.x(), bottom - frame / 2, g.width(), frame);
    } else {
        const int right = g.x() + g.width();
        setGeometry(right - frame / 2, g.y(), frame, g.height());
    }
    raise();
    LayPanesAgainstBar();
    const QRect s = second->geometry();
    // The limits are read after the panes are laid. The second pane's bottom does not change,
    // because only its top moves.
    minimum_ = horizontal_ ? g.y() : g.x();
    maximum_ = horizontal_ ? s.y() + s.height() : s.x() + s.width();
}

void CSplitterBar::LayPanesAgainstBar()
{
    // Does nothing until SetPanes has named both panes. Example: with the bar at y 198 and height
    // 5, the first pane ends after row 198 and the second starts at 202, so each covers one bar
    // row. Sizes are kept at zero or more.
    if (!first_ || !second_) return;
    const QRect bar = geometry();
    const QRect a = first_->geometry();
    const QRect b = second_->geometry();
    if (horizontal_) {
        const int firstBottom = bar.y() + kBorder;
        const int secondTop = bar.y() + bar.height() - kBorder;
        first_->setGeometry(a.x(), a.y(), a.width(), std::max(0, firstBottom - a.y()));
        second_->setGeometry(b.x(), secondTop, b.width(), std::max(0, b.y() + b.height() - secondTop));
    } else {
        const int firstRight = bar.x() + kBorder;
        const int secondLeft = bar.x() + bar.width() - kBorder;
        first_->setGeometry(a.x(), a.y(), std::max(0, firstRight - a.x()), a.height());
        second_->setGeometry(secondLeft, b.y(), std::max(0, b.x() + b.width() - secondLeft), b.height());
    }
    raise();
    if (parentWidget()) parentWidget()->update();
}

void CSplitterBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    // Light top and left edges with a darker bottom and right edge give the bar a raised look.
    painter.fillRect(rect(), colours.color(QPalette::Dark));
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(colours.color(QPalette::Dark).darker(130));
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

QRect CSplitterBar::RectAt(int position) const
{
    // Only the moving coordinate changes; the other coordinate and the size stay as the bar has
    // them.
    QRect r = geometry();
    if (horizontal_) r.moveTop(position);
    else r.moveLeft(position);
    return r;
}

int CSplitterBar::PositionInParent(const QPointF& point) const
{
    // Mouse positions arrive in bar coordinates. They are mapped to the parent, whose coordinates
    // the limits and the geometry use.
    const QPoint p = mapToParent(point.toPoint());
    return horizontal_ ? p.y() : p.x();
}

void CSplitterBar::mousePressEvent(QMouseEvent* event)
{
    // Other buttons are left to QWidget.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    feedback_->setGeometry(geometry());
    feedback_->show();
    feedback_->raise();
}

void CSplitterBar::mouseMoveEvent(QMouseEvent* event)
{
    // The band follows only while the left button is still held.
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
    feedback_->setGeometry(RectAt(PositionInParent(event->position())));
}

void CSplitterBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    feedback_->hide();
    dragging_ = false;
    // The whole bar stays between the limits.
    const int thickness = horizontal_ ? height() : width();
    // std::max keeps the upper bound from falling below minimum_, which std::clamp requires.
    // Example: with limits 0 and 400 and thickness 5, the top edge lands between 0 and 395, so a
    // release at 420 puts it at 395.
    const int position = std::clamp(PositionInParent(event->position()), minimum_, std::max(minimum_, maximum_ - thickness));
    setGeometry(RectAt(position));
    update();
    LayPanesAgainstBar();
    emit Moved();
}
