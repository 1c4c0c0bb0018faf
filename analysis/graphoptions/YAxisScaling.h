#pragma once
// Automatic or manual scaling of a value axis.
struct SeriesAxis;

// Stores the choice and the limits (stored units, the larger as the maximum) in the axis.
// False, storing nothing, when a manual scale's limits are equal.
bool ApplyYAxisScaling(SeriesAxis& axis, bool manual, float minimum, float maximum);
