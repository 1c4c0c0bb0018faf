/*
 * Forwards each font change to GraphFonts along with the window's current client rectangle; the
 * two family setters then have the window lay out and repaint only when repaint is set.
 */
#include "graphs/window/GraphFontSettings.h"

#include "graphs/window/GraphFonts.h"

GraphFontSettings::GraphFontSettings(GraphFonts& fonts, IFontedWindow& window) : fonts_(fonts), window_(window) {}

void GraphFontSettings::SetTextFont(const std::string& face, const FontDescription& description, bool repaint)
{
    fonts_.SetText(face, description, window_.ClientRect());
    if (repaint) window_.AfterFontChange();
}

void GraphFontSettings::SetAxisFont(const std::string& face, const FontDescription& description, bool repaint)
{
    fonts_.SetAxis(face, description, window_.ClientRect());
    if (repaint) window_.AfterFontChange();
}

// Scaling and the print scale do not ask the window to repaint here; that is left to the caller.
bool GraphFontSettings::SetScaleFonts(bool on, bool apply) { return fonts_.SetScaling(on, apply, window_.ClientRect()); }

void GraphFontSettings::SetPrintScale(double scale) { fonts_.SetPrintScale(scale, window_.ClientRect()); }
