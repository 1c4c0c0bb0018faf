#pragma once
// Solid one-pixel lines and filled rectangles on an RGB32 image. Of a line every pixel from
// the first point towards the second is set, the second point itself is not, whatever the
// direction.
#include <QImage>
#include <QRgb>

#include "graphs/window/plot/GraphRect.h"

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

// Sets what drawing each dense 3D bar in turn gives, bars in their drawing order from left to
// right, each a column run: the run in the face colour; its top face, which for a bar one
// column wide has no area, outlined in the face colour; its side face, the parallelogram from
// the run to the same run shifted by (ex, -ey), filled as the painter fills it in the side
// colour and outlined in the face colour. Both colours are opaque. Each pixel is written once,
// in the colour of the last bar that covers it. False, with nothing drawn, when ex < 1, ey < 0,
// the bars run back to the left, or a side face reaches outside the image's columns (where the
// painter would cut its edges).
bool FillDenseBars3D(QImage& image, const std::vector<ColumnRun>& bars, int ex, int ey, QRgb face, QRgb side,
                     const GraphRect& clip);

// How far inside the rows that later faces of its own column span together a ribbon face
// standing in one column (x1 == x2) must lie for those faces to draw over every pixel it
// draws, as FillRibbon3D and drawing face by face draw them: a face over rows lo..hi is
// hidden by later faces of its column spanning rows top..bottom when lo - top >= above and
// bottom - hi >= below. For ex >= 1 and ey >= 0.
struct CoverMargins {
    int above = 0;
    int below = 0;
};
CoverMargins StandingFaceCover(int ex, int ey);

// One face of a 3D ribbon: the parallelogram from the segment (x1, y1)-(x2, y2) to the same
// segment shifted back by the depth, filled in its own colour.
struct RibbonFace {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    QRgb fill = 0;

    bool operator==(const RibbonFace&) const = default;
};

// Sets what drawing each ribbon face in turn gives: the parallelogram (x2, y2), (x2 + ex,
// y2 - ey), (x1 + ex, y1 - ey), (x1, y1) filled odd-even as a QPainter without antialiasing
// fills it, then outlined in the outline colour as RasterPolyline outlines it. All colours are
// opaque. Each pixel is written once, in the colour of the last face over it. False, with
// nothing drawn, when the faces run back to the left (x2 < x1, or a face starting or ending
// left of the one before) or a face reaches outside the image's columns.
bool FillRibbon3D(QImage& image, const std::vector<RibbonFace>& faces, int ex, int ey, QRgb outline,
                  const GraphRect& clip);
