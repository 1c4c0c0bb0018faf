#pragma once
// The two scroll bars of a graph window: they stand along the right and bottom edges of the
// window, show the plot state's X extent and the active axis' range in tick steps, and hand
// a position the user moves them to back to the window. Setting them never counts as a move.
#include <QScrollBar>
#include <functional>

#include "graphs/window/plot/GraphRect.h"
#include "graphs/window/plot/ZoomMath.h"

class PlotState;
class QWidget;

class GraphScrollBars {
public:
    // The bars are made hidden, as children of the window; each move calls its handler with
    // the bar's new position.
    GraphScrollBars(QWidget& window, std::function<void(int)> horizontalMoved, std::function<void(int)> verticalMoved);

    // The window's width and height less the bars shown.
    GraphRect ClientRect() const;
    // Along the edges of the client rectangle.
    void Place(const GraphRect& client);
    // Ranges, pages and positions from the plot state; true when a bar was shown or hidden,
    // so that the client rectangle changed.
    bool Show(const PlotState& plot);

    QScrollBar& Horizontal() const { return *horizontal_; }
    QScrollBar& Vertical() const { return *vertical_; }
    // Where scrolling counts from.
    const HorizontalBar& HorizontalState() const { return horizontalState_; }
    int VerticalMaximum() const { return verticalState_.barMaximum; }

private:
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    HorizontalBar horizontalState_;
    VerticalBar verticalState_;
    bool setting_ = false;
};
