/*
 * Turns a stored face and description into a QFont sized in pixels, and scales a nominal font
 * height to the window's size against a reference rectangle. GraphFonts feeds the result of
 * ScaledFontHeight into MakeGraphFont.
 */
#include "graphs/window/raster/GraphFont.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstdlib>

QFont MakeGraphFont(const std::string& face, const FontDescription& description, int height)
{
    QFont font(QString::fromStdString(face.empty() ? std::string("Arial") : face));
    font.setStyleStrategy(QFont::NoAntialias);
    if (description.weight > 0) font.setWeight(QFont::Weight(std::clamp(description.weight, 100, 900)));
    font.setItalic(description.italic != 0);
    font.setUnderline(description.underline != 0);
    font.setStrikeOut(description.strikeOut != 0);
    const int cell = std::max(1, std::abs(height));
    int size = cell;
    // Steps down a pixel at a time until the line height fits: a 14-pixel cell whose face measures
    // 16 at size 14 tries 13, then 12, and stops at the first size that fits.
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cell) break;
    }
    // Needed again because a loop that runs down to 1 has last set size 2.
    font.setPixelSize(size);
    return font;
}

int ScaledFontHeight(int nominal, const GraphRect& reference, int clientWidth, int clientHeight, bool scaling)
{
    if (!scaling) return nominal;
    const double rx = clientWidth > 0 ? double(reference.Width()) / clientWidth : 1.0;
    const double ry = clientHeight > 0 ? double(reference.Height()) / clientHeight : 1.0;
    const double r = std::max(rx, ry);
    // A reference with a zero width and height gives r = 0, so the nominal height is returned
    // instead of dividing by zero.
    if (!(r > 0)) return nominal;
    return int(std::round(nominal / r));
}
