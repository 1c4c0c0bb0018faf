#include "analysis/graphoptions/YAxisScaling.h"

#include <utility>

#include "graphs/window/plot/SeriesAxis.h"

bool ApplyYAxisScaling(SeriesAxis& axis, bool manual, float minimum, float maximum)
{
    // A flat series offers equal limits; automatic scaling must still be reachable for it.
    if (manual && minimum == maximum) return false;
    if (maximum < minimum) std::swap(minimum, maximum);
    axis.autoScale = manual ? 0 : 1;
    axis.manualMinimum = minimum;
    axis.manualMaximum = maximum;
    return true;
}
