#pragma once
// The parts a graph window is made of: the plot state with its style and options, the fonts,
// the texts and lines of the active series, and the objects that work on the plot state for
// the window (scroll bars, zooms, slots, annotations, font settings, the pointer's
// interaction). Only the window's own source files see them; a caller reaches a part through
// the window's accessor and includes the part's header itself.
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/interaction/GraphFontSettings.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/GraphScrollBars.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/interaction/GraphWndEvents.h"
#include "graphs/window/interaction/GraphZoom.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/items/LimitLines.h"
#include "graphs/window/items/TimeMarkers.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesPresentation.h"
#include "graphs/window/raster/GraphFonts.h"

struct CGraphWnd::Parts {
    Parts(CGraphWnd& window, const GraphWndSetup& setup);

    // Slots, order, extent, modes and layout.
    PlotState plot;
    GraphStyle style;
    PlotOptions options;
    GraphFonts fonts;
    // The active series' lines and markers, with where their labels were last drawn.
    LimitLines limitLines;
    TimeMarkers timeMarkers;
    TextCommands texts;
    IGraphWndEvents noEvents;
    ISeriesPresentation plainPresentation;
    // The settings reloads take.
    SeriesSettings seriesSettings;

    GraphScrollBars bars;
    GraphZoom zoom;
    GraphSlots seriesSlots;
    GraphAnnotations annotations;
    GraphFontSettings fontSettings;
    CGraphInteraction interaction;
};
