#pragma once
// The font setters of a graph window: the text and axis families, scaling with the window and
// the print scale. Each changes the window's GraphFonts for its client area; a family set with
// a repaint has the window lay out and repaint.
#include <string>

#include "graphs/window/GraphRect.h"

class GraphFonts;
struct FontDescription;

// What a font change asks of the window whose fonts they are.
class IFontedWindow {
public:
    virtual ~IFontedWindow() = default;

    // The area the fonts are made for.
    virtual GraphRect ClientRect() const = 0;
    // Lays the plot out for the new fonts and repaints.
    virtual void AfterFontChange() = 0;
};

class GraphFontSettings {
public:
    // The fonts and the window outlive the settings.
    GraphFontSettings(GraphFonts& fonts, IFontedWindow& window);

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
    IFontedWindow& window_;
};
