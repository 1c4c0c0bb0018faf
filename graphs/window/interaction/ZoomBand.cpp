/*
 * Tracks a zoom drag's rubber band: Begin sets the start corner by band kind, Follow moves the far
 * corner, and Released snaps the band to the plot's rows or columns.
 */
#include "graphs/window/interaction/ZoomBand.h"

void CZoomBand::Begin(BandKind kind, int x, int y, const GraphRect& plot)
{
    kind_ = kind;
    switch (kind) {
    case BandKind::xy: rect_ = {x, y, x, y}; break;
    case BandKind::x:
    case BandKind::range: rect_ = {x, plot.top - 1, x, plot.bottom + 1}; break;
    case BandKind::y: rect_ = {plot.left - 1, y, plot.right + 1, y}; break;
    }
}

void CZoomBand::Follow(int x, int y)
{
    if (kind_ != BandKind::y) rect_.right = x;
    if (kind_ == BandKind::xy || kind_ == BandKind::y) rect_.bottom = y;
}

GraphRect CZoomBand::Released(const GraphRect& plot) const
{
    GraphRect r = rect_;
    // The drawn band overhangs the plot by one pixel, and the release trims that back to the
    // plot's edges.
    if (kind_ == BandKind::x || kind_ == BandKind::range) r.top = plot.top, r.bottom = plot.bottom;
    if (kind_ == BandKind::y) r.left = plot.left, r.right = plot.right;
    return r;
}
