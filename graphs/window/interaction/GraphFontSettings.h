#pragma once
// The font setters of a graph window: the text and axis families, scaling with the window and
// the print scale. Each changes the window's GraphFonts for its client area; a family set with
// a repaint marks the plot's layout stale.
#include <string>

class GraphFonts;
class GraphScrollBars;
class PlotState;
struct FontDescription;

class GraphFontSettings {
public:
    // The fonts, the bars (which know the client area) and the plot outlive the settings.
    GraphFontSettings(GraphFonts& fonts, const GraphScrollBars& bars, PlotState& plot);

    void SetTextFont(const std::string& face, const FontDescription& description, bool repaint);
    void SetAxisFont(const std::string& face, const FontDescription& description, bool repaint);
    // Returns the previous value; with apply set and a change, both families are made again.
    bool SetScaleFonts(bool on, bool apply);
    // While a print scale is set (device pixels per screen pixel, above 0) both font families
    // and the pens drawn on a caller's painter are that much larger, whatever the window's
    // size, so that printed texts and lines keep the size they have on screen; 0 gives the
    // window its own fonts back.
    void SetPrintScale(double scale);

private:
    GraphFonts& fonts_;
    const GraphScrollBars& bars_;
    PlotState& plot_;
};
