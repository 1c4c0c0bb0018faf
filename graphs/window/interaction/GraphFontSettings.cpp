/*
 * Hands font changes to the fonts with the scroll bars' current client rectangle and, when asked,
 * marks the plot's layout stale.
 */
#include "graphs/window/interaction/GraphFontSettings.h"

#include "graphs/window/raster/GraphFonts.h"
#include "graphs/window/interaction/GraphScrollBars.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/StaleParts.h"

GraphFontSettings::GraphFontSettings(GraphFonts& fonts, const GraphScrollBars& bars, PlotState& plot)
    : fonts_(fonts), bars_(bars), plot_(plot)
{
}

void GraphFontSettings::SetTextFont(const std::string& face, const FontDescription& description, bool repaint)
{
    fonts_.SetText(face, description, bars_.ClientRect());
    if (repaint) plot_.Invalidate(staleParts::layout);
}

void GraphFontSettings::SetAxisFont(const std::string& face, const FontDescription& description, bool repaint)
{
    fonts_.SetAxis(face, description, bars_.ClientRect());
    if (repaint) plot_.Invalidate(staleParts::layout);
}

// Returns what the fonts report and marks nothing stale, unlike the two font setters.
bool GraphFontSettings::SetScaleFonts(bool on, bool apply) { return fonts_.SetScaling(on, apply, bars_.ClientRect()); }

void GraphFontSettings::SetPrintScale(double scale) { fonts_.SetPrintScale(scale, bars_.ClientRect()); }
