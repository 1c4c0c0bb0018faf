#pragma once
// What a graph window must redraw after its options change, decided without the window.

// The options a window's option dialog sets.
struct WindowOptions {
    bool cursorLine = true;
    bool gridLines = true;
    bool snapToSamples = true;
    bool yRangeIncludesZero = false;
    bool textAnnotations = true;
    bool shadeStatusRuns = false;
    bool alignZoom = false;
};

enum class OptionsRedraw {
    none,
    // Only the cursor line goes: it was switched off or on.
    eraseCursorLine,
    // Everything but the X axis again: grid, texts or shading changed.
    redrawPlot,
    // The whole window again.
    repaint,
    // Full ranges again, then the whole window: aligned zooms were switched.
    rescale,
    // Full ranges again, the visible X range and the active axis' full Y range kept: zero's
    // place in the Y range was switched.
    rescaleKeepingXRange,
};

// layOut: the window lays itself out anew first (fonts or sizes changed), which always
// repaints.
OptionsRedraw RedrawAfterOptions(const WindowOptions& before, const WindowOptions& after, bool layOut);
