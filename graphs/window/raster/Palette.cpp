/*
 * Maps the sixteen palette indices to fixed RGB colours, lightens a colour towards white by a
 * divisor, and turns a numbered pattern's bit rows into an 8 x 8 RGB32 tile. Tints of an index go
 * through the same range check as plain palette lookups, so an index outside 0 to 15 is tinted
 * from the light grey fallback.
 */
#include "graphs/window/raster/Palette.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr QRgb kPalette[16] = {
    qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
    qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
    qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
};

// Rows top to bottom, left pixel in the high bit.
constexpr uint8_t kPatternRows[kFillPatterns][8] = {
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0x88, 0x00, 0x00, 0x00, 0x22, 0x00, 0x00, 0x00},
    {0x22, 0x11, 0x88, 0x44, 0x22, 0x11, 0x88, 0x44},
    {0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88, 0x11},
    {0x18, 0x24, 0x42, 0x81, 0x18, 0x24, 0x42, 0x81},
    {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},
    {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF},
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF},
    {0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF},
    {0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88, 0xFF},
};

// Adds a share of the gap to white. With c = 100 and divisor 2 this gives 100 + 155 / 2 = 177. For
// any divisor of 1 or more the sum stays within 255.
int TintChannel(int c, int divisor) { return std::min(255, c + (255 - c) / divisor); }

}  // namespace

QRgb GetPaletteRgb(int index)
{
    if (index < 0 || index > 15) return qRgb(224, 224, 224);
    return kPalette[index];
}

QRgb GetTintColor(QRgb colour, int divisor)
{
    // A zero or negative divisor would divide by zero or push the channel below its value, so it
    // is raised to 1, which turns every channel into 255.
    divisor = std::max(divisor, 1);
    return qRgb(TintChannel(qRed(colour), divisor), TintChannel(qGreen(colour), divisor),
                TintChannel(qBlue(colour), divisor));
}

QRgb GetTintColor(int index, int divisor) { return GetTintColor(GetPaletteRgb(index), divisor); }

QImage FillPatternTile(int pattern, QRgb pen, QRgb brush)
{
    // Patterns are numbered from 1, so pattern p reads row p - 1 of the table.
    if (pattern < 1 || pattern > kFillPatterns) return {};
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, (kPatternRows[pattern - 1][y] >> (7 - x)) & 1 ? pen : brush);
    return tile;
}
