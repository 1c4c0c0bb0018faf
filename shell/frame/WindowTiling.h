#pragma once
// Window places of the Window menu's tiling: horizontally tiled windows lie one above the
// other across the whole width, vertically tiled ones side by side over the whole height.
#include <QRect>
#include <vector>

std::vector<QRect> TileRects(const QRect& area, int count, bool horizontal);
