#pragma once
// The thin bar on the edge between the graph pane and the table pane. Dragging it moves that
// edge: the panes are laid against the bar where the button is released, within the limits
// of the two panes.
#include <QPointer>
#include <QWidget>

class QRubberBand;

class CSplitterBar : public QWidget {
    Q_OBJECT
public:
    // A horizontal bar lies between an upper and a lower pane and moves up and down. The
    // limits start as the parent's top and bottom (left and right).
    CSplitterBar(QWidget* parent, bool horizontal);
    ~CSplitterBar() override;

    // Centres the bar on the first pane's bottom (right) edge, lays both panes against it and
    // takes the first pane's top (left) and the second pane's bottom (right) as the limits.
    void SetPanes(QWidget* first, QWidget* second);

    bool IsHorizontal() const { return horizontal_; }
    bool IsDragging() const { return dragging_; }
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    // The bar's thickness: the style's splitter width.
    int Thickness() const;

signals:
    // The bar was dragged and the panes laid against it.
    void Moved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The bar's rectangle moved so that its top (left) edge lies at a position in the parent.
    QRect RectAt(int position) const;
    int PositionInParent(const QPointF& point) const;
    void LayPanesAgainstBar();

    QPointer<QRubberBand> feedback_;  // a child of the parent, so it is drawn over both panes
    QWidget* first_ = nullptr;
    QWidget* second_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 0;
    bool horizontal_;
    bool dragging_ = false;
};
