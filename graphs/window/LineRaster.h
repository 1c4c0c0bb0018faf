#pragma once
// Solid one-pixel lines on an RGB32 image: every pixel from the first point towards the
// second is set, the second point itself is not, whatever the direction.
#include <QImage>
#include <QRgb>

#include "graphs/window/GraphRect.h"

#include <QPoint>

// clip holds the pixels clip.left..clip.right-1 and clip.top..clip.bottom-1.
void RasterLine(QImage& image, int x1, int y1, int x2, int y2, QRgb colour, const GraphRect& clip);

// The pixels of RasterLine over each pair of consecutive points, each column's run of them
// written once: a dense polyline goes up and down its columns many times.
void RasterPolyline(QImage& image, const QPoint* points, int count, QRgb colour, const GraphRect& clip);
