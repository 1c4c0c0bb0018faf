#pragma once
// The two font families of a graph window: the axis font (axis labels, legend, the character
// size that lays the window out) and the text font (texts and line labels). Each is a face and
// a description as the display settings store them; the QFonts made from them follow the
// window's size against the font reference while scaling is on, and a print scale while one
// is set.
#include <QFont>
#include <string>

#include "graphs/window/raster/GraphFont.h"
#include "graphs/window/plot/GraphRect.h"

class CFontScaleReference;

class GraphFonts {
public:
    // An empty face is "Arial". reference may be null: the first client rectangle taken is
    // then the window's own reference.
    GraphFonts(const std::string& axisFace, const FontDescription& axisDescription, const std::string& textFace,
               const FontDescription& textDescription, CFontScaleReference* reference);

    // Takes the reference rectangle, from the shared reference or from this client; the
    // window does it once, when it is first sized.
    void TakeReference(const GraphRect& client);
    void SetAxis(const std::string& face, const FontDescription& description, const GraphRect& client);
    void SetText(const std::string& face, const FontDescription& description, const GraphRect& client);
    // Returns the previous value; with apply set and a change, both families are made again.
    bool SetScaling(bool on, bool apply, const GraphRect& client);
    bool Scaling() const { return scaling_; }
    // Device pixels per screen pixel while printing, 0 for the screen: both families are that
    // much larger than their nominal heights, whatever the client size.
    void SetPrintScale(double scale, const GraphRect& client);
    double PrintScale() const { return printScale_; }
    // Makes both families for a client size (scaled against the reference while scaling is on)
    // and measures the axis font's character.
    void Fit(const GraphRect& client);

    const QFont& Axis() const { return axis_; }
    const QFont& Text() const { return text_; }
    // The width and height of "8" in the axis font.
    int CharWidth() const { return charW_; }
    int CharHeight() const { return charH_; }

private:
    void Make(const GraphRect& client, bool scaled);

    std::string axisFace_;
    FontDescription axisDescription_;
    std::string textFace_;
    FontDescription textDescription_;
    CFontScaleReference* sharedReference_;
    GraphRect reference_;
    bool scaling_ = true;
    double printScale_ = 0;
    QFont axis_;
    QFont text_;
    int charW_ = 7;
    int charH_ = 14;
};
