#pragma once
// The options of a graph window: what it draws and how the cursor and zooms behave. The window
// holds one record; the option dialogs and the display settings write into it.
#include <utility>

#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/OptionsRedraw.h"

struct PlotOptions {
    bool cursorLine = true;
    bool gridLines = true;
    // Always off in an X-Y window.
    bool snapToSamples = true;
    void SetSnapToSamples(bool on, int xAxisMode) { snapToSamples = on && xAxisMode != xAxisXY; }
    bool yRangeIncludesZero = false;
    bool shadeStatusRuns = false;
    // Zooms keep the time range on whole ticks (time X only).
    bool alignZoom = false;
    // Y-axis titles, with the legend and plot two characters to the right.
    bool axisTitles = false;
    bool secondAxisLabels = true;
    // Returns the previous value.
    bool SetSecondAxisLabels(bool on) { return std::exchange(secondAxisLabels, on); }
    // The pop-up menu offers the text commands.
    bool textMenu = true;
    // 0 none, 1 date and weekday, 2 weekday only under the X labels.
    int tableDateMode = 1;
    void SetTableWeekdayMode(bool on) { tableDateMode = on ? 2 : 0; }
    // 0 the plot in its background colour, else a gradient; 1 also tints status shading in the
    // background colour instead of the active series' colour.
    int backgroundMode = 0;
    // The date order of date texts (DateText.h).
    int dateOrder = 3;
    // Printing draws polylines in smaller chunks.
    bool printing = false;

    int PointsPerChunk() const { return printing ? 500 : 4000; }
    // The options the option dialog sets, with whether texts are shown.
    WindowOptions DialogOptions(bool textAnnotations) const
    {
        return {cursorLine, gridLines, snapToSamples, yRangeIncludesZero, textAnnotations, shadeStatusRuns, alignZoom};
    }
};
