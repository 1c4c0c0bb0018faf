#pragma once
// The 16-colour palette every stored colour index refers to, tints and the eight-by-eight
// fill patterns.
#include <QImage>
#include <QRgb>

// The palette colour of an index; any index outside 0 to 15 gives light grey 224, 224, 224.
QRgb GetPaletteRgb(int index);
// Each channel c becomes c + (255 - c) / divisor (integer division), at most 255. A divisor
// below 1 counts as 1.
QRgb GetTintColor(QRgb colour, int divisor);
QRgb GetTintColor(int index, int divisor);

constexpr int kFillPatterns = 11;

// The 8 x 8 tile of pattern 1 to 11: set bits in the pen colour, clear ones in the brush
// colour. A null image for other numbers.
QImage FillPatternTile(int pattern, QRgb pen, QRgb brush);
