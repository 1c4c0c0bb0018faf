#pragma once
// Solid one-pixel lines and filled rectangles on an RGB32 image. Of a line every pixel from
// the first point towards the second is set, the second point itself is not, whatever the
// direction.
#include <QImage>
#include <QRgb>

#include "graphs/window/GraphRect.h"

#include <QPoint>
#include <vector>

// clip holds the pixels clip.left..clip.right-1 and clip.top..clip.bottom-1.
void RasterLine(QImage& image, int x1, int y1, int x2, int y2, QRgb colour, const GraphRect& clip);

// The pixels of RasterLine over each pair of consecutive points, each column's run of them
// written once: a dense polyline goes up and down its columns many times.
void RasterPolyline(QImage& image, const QPoint* points, int count, QRgb colour, const GraphRect& clip);

// Sets the pixels rect.left..rect.right, rect.top..rect.bottom inclusive that lie inside the
// clip to the colour, which is opaque.
void FillRectangle(QImage& image, const GraphRect& rect, QRgb colour, const GraphRect& clip);

// Rows top..bottom of column x.
struct ColumnRun {
    int x = 0;
    int top = 0;
    int bottom = 0;
};

// Sets the pixels of the runs that lie inside the clip to the colour, which is opaque.
void FillColumnRuns(QImage& image, const std::vector<ColumnRun>& runs, QRgb colour, const GraphRect& clip);

// Fills what a QPainter without antialiasing fills of the closed polygon, odd-even, when it
// is a column polygon: points whose x never runs back to the left, inside the image, then two
// points on one row under the last and the first of them. Such a polygon covers one run of
// rows a column, so it is filled a column at a time, far faster than a scan of its rows
// through every one of its edges. False, with nothing drawn, for any other polygon.
bool FillColumnPolygon(QImage& image, const QPoint* points, int count, QRgb colour, const GraphRect& clip);
