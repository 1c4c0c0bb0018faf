/*
 * Starts an axis with its full and visible range equal to its series' value span.
 */
#include "graphs/window/plot/SeriesAxis.h"

#include <cmath>

#include "graphs/series/GraphSeries.h"

SeriesAxis::SeriesAxis(CGraphSeries* s) : series(s)
{
    if (!s) return;
    fullMaximum = visibleMaximum = s->Values().maximum;
    fullMinimum = visibleMinimum = s->Values().minimum;
}

