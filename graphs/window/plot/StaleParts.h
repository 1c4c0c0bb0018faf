#pragma once
// What a change of a plot leaves out of date, for whoever shows it to bring up to date once.
#include "graphs/window/plot/RedrawReason.h"

namespace staleParts {

// The picture as a whole.
constexpr unsigned image = 1u << 0;
// The active series' texts, drawn again over a picture that is otherwise up to date.
constexpr unsigned texts = 1u << 1;
// Rows, columns, ticks and the scroll bars; a new layout draws a new picture.
constexpr unsigned layout = 1u << 2;
// The full ranges of the shown axes and the full X extent; a rescale shows them in full.
constexpr unsigned ranges = 1u << 3;
// The picture after a horizontal or vertical scroll, or a moved text or line label, each of
// which the axes redraw with less work; with any other change the whole picture is drawn.
constexpr unsigned scrolledX = 1u << 4;
constexpr unsigned scrolledY = 1u << 5;
constexpr unsigned labelMoved = 1u << 6;

constexpr unsigned anyPicture = image | texts | scrolledX | scrolledY | labelMoved;

}  // namespace staleParts

// The part a redraw for the reason leaves stale.
constexpr unsigned StalePartOf(RedrawReason reason)
{
    switch (reason) {
    case redrawHorizontalScroll: return staleParts::scrolledX;
    case redrawVerticalScroll: return staleParts::scrolledY;
    case redrawLabelMoved: return staleParts::labelMoved;
    default: return staleParts::image;
    }
}

// How much of the picture a paint redraws for what is stale: less only when one scroll or one
// moved label is all that changed.
constexpr RedrawReason RedrawReasonOf(unsigned stale)
{
    switch (stale & (staleParts::image | staleParts::scrolledX | staleParts::scrolledY | staleParts::labelMoved)) {
    case staleParts::scrolledX: return redrawHorizontalScroll;
    case staleParts::scrolledY: return redrawVerticalScroll;
    case staleParts::labelMoved: return redrawLabelMoved;
    default: return redrawAll;
    }
}
