/*
 * Keeps a face and description for each of the axis and text fonts, and remakes both QFonts
 * through Make whenever a face, the scaling switch, the print scale or the client size changes.
 * Make takes the height from the print scale when one is set. Otherwise it takes the nominal
 * height, scaled against reference_ when scaled is passed. Until TakeReference has run, reference_
 * is empty, so ScaledFontHeight leaves heights nominal.
 */
#include "graphs/window/raster/GraphFonts.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "graphs/window/raster/FontScaleReference.h"

namespace {

std::string FaceOrArial(const std::string& face) { return face.empty() ? "Arial" : face; }

}  // namespace

GraphFonts::GraphFonts(const std::string& axisFace, const FontDescription& axisDescription,
                       const std::string& textFace, const FontDescription& textDescription,
                       CFontScaleReference* reference)
    : axisFace_(FaceOrArial(axisFace)),
      axisDescription_(axisDescription),
      textFace_(FaceOrArial(textFace)),
      textDescription_(textDescription),
      sharedReference_(reference)
{
    // No client or reference exists yet, so both fonts start at their nominal heights.
    Make({}, false);
}

void GraphFonts::TakeReference(const GraphRect& client)
{
    reference_ = sharedReference_ ? sharedReference_->Take(client) : client;
}

void GraphFonts::SetAxis(const std::string& face, const FontDescription& description, const GraphRect& client)
{
    axisFace_ = FaceOrArial(face);
    axisDescription_ = description;
    Make(client, true);
}

void GraphFonts::SetText(const std::string& face, const FontDescription& description, const GraphRect& client)
{
    textFace_ = FaceOrArial(face);
    textDescription_ = description;
    Make(client, true);
}

bool GraphFonts::SetScaling(bool on, bool apply, const GraphRect& client)
{
    const bool previous = scaling_;
    scaling_ = on;
    // Without apply, or with no change, the new flag only takes effect at the next Make.
    if (apply && on != previous) Make(client, true);
    return previous;
}

void GraphFonts::SetPrintScale(double scale, const GraphRect& client)
{
    // Zero or negative scales store 0, which returns both fonts to screen heights.
    printScale_ = scale > 0 ? scale : 0;
    Make(client, true);
}

void GraphFonts::Fit(const GraphRect& client) { Make(client, true); }

void GraphFonts::Make(const GraphRect& client, bool scaled)
{
    auto height = [&](const FontDescription& d) {
        // The print scale overrides scaling: height 14 at scale 4.17 gives lround(58.38) = 58.
        if (printScale_ > 0) return int(std::lround(d.height * printScale_));
        return scaled ? ScaledFontHeight(d.height, reference_, client.Width(), client.Height(), scaling_) : d.height;
    };
    axis_ = MakeGraphFont(axisFace_, axisDescription_, height(axisDescription_));
    text_ = MakeGraphFont(textFace_, textDescription_, height(textDescription_));
    const QFontMetrics metrics(axis_);
    // Both values are kept at least 1.
    charW_ = std::max(1, metrics.horizontalAdvance(QLatin1Char('8')));
    charH_ = std::max(1, metrics.height());
}
