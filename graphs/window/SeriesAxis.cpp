/*
 * Maps values to plot rows, and starts an axis visible over its series' full value range.
 */
#include "graphs/window/SeriesAxis.h"

#include <cmath>

#include "graphs/series/GraphSeries.h"

SeriesAxis::SeriesAxis(CGraphSeries* s) : series(s)
{
    if (!s) return;
    fullMaximum = visibleMaximum = s->Values().maximum;
    fullMinimum = visibleMinimum = s->Values().minimum;
}

int32_t SeriesAxis::RowOf(float value) const
{
    const double row = double(zeroRow) - double(value) * pixelsPerUnit;
    // A NaN row fails this and becomes -15000.
    if (!(row > -15000)) return -15000;
    if (row > 15000) return 15000;
    return int32_t(row);
}
