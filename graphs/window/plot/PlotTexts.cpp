/*
 * Builds the texts a plot shows: the time and date under an X position, a day name, a value label
 * and a legend entry. It reads the window's PlotState through a reference, so each call sees that
 * state as it is at the time of the call. Dates follow the date order it was given, and legend
 * labels come from the series presentation.
 */
#include "graphs/window/plot/PlotTexts.h"

#include <cstdio>

#include "datastore/time/DateText.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesPresentation.h"
#include "graphs/window/plot/XText.h"

int PlotTexts::FormatXText(int32_t x, std::string& timeText, std::string& dateText) const
{
    // With no series in the active slot, FormatXLabel gets null values. The date part comes back
    // through FormatDateText, so it uses this object's date order.
    const CGraphSeries* active = plot_.GetSeries(plot_.ActiveSlot());
    return FormatXLabel(
        plot_.xAxisMode, x, plot_.extent.baseTime, active ? &active->Values() : nullptr,
        [this](int32_t time, std::string& text) { return FormatDateText(time, text); }, timeText, dateText);
}

int PlotTexts::FormatDateText(int32_t time, std::string& text) const { return ::FormatDateText(time, text, dateOrder_); }

std::string PlotTexts::DayName(int weekday) const
{
    const char* name = words_ ? ::GetDayName(*words_, weekday) : nullptr;
    // A null word table or a null name gives an empty string.
    return name ? name : "";
}

std::string PlotTexts::ValueText(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", double(value));
    return text;
}

std::string PlotTexts::LegendText(int slot) const
{
    std::string text = presentation_.SeriesLabel(slot) + "    ";
    const CGraphSeries* series = plot_.GetSeries(slot);
    const SeriesAxis* axis = plot_.GetSeriesAxis(slot);
    if (series && !(axis && axis->masked)) text += series->Values().name;
    return text;
}
