#pragma once
// A 3D ribbon drawn the plain way: each face alone in turn, filled by the painter, then
// outlined, as the ribbon drawer draws one where its column fill cannot.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <vector>

#include "graphs/window/raster/LineRaster.h"

inline QImage RibbonOneByOne(QImage image, const std::vector<RibbonFace>& faces, int ex, int ey, QRgb outline,
                             const GraphRect& clip)
{
    QPainter painter(&image);
    painter.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
    painter.setPen(Qt::NoPen);
    for (const RibbonFace& f : faces) {
        const QPoint quad[5] = {{f.x2, f.y2}, {f.x2 + ex, f.y2 - ey}, {f.x1 + ex, f.y1 - ey}, {f.x1, f.y1}, {f.x2, f.y2}};
        painter.setBrush(QColor::fromRgb(f.fill));
        painter.drawPolygon(quad, 4, Qt::OddEvenFill);
        RasterPolyline(image, quad, 5, outline, clip);
    }
    return image;
}
