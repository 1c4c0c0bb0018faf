/*
 * Sets the default label sides of the limit lines, keeps annotations sorted by sample time and
 * builds printf value formats.
 */
#include "graphs/series/SeriesValues.h"

#include <algorithm>

SeriesValues::SeriesValues()
{
    for (int line : {0, 4, 6}) limitLines[size_t(line)].labelAbove = 1;
}

void SeriesValues::InsertAnnotation(TextAnnotation annotation)
{
    // upper_bound finds the first annotation with a later time, so annotations with equal times
    // keep the order they were inserted in.
    auto at = std::upper_bound(annotations.begin(), annotations.end(), annotation.sampleTime,
                               [](int32_t time, const TextAnnotation& a) { return time < a.sampleTime; });
    annotations.insert(at, std::move(annotation));
}

std::string FormatValueFormat(int decimals)
{
    // For example, 2 decimals gives "%.2f".
    return "%." + std::to_string(decimals) + "f";
}
