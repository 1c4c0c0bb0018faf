#pragma once
// The drawing surface of one paint: a current pen, brush and font over the window's backing
// image, or over a caller's painter (printing, the clipboard). Solid one-pixel lines on the
// backing image go through RasterLine, so their end pixels follow one rule in every
// direction.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRgb>
#include <optional>
#include <vector>
#include <string>

#include "graphs/window/plot/GraphRect.h"
#include "graphs/window/raster/LineRaster.h"

class QWidget;

// Pen styles as the style record stores them.
enum PenStyle : int { penSolid = 0, penDash = 1, penDot = 2, penDashDot = 3, penDashDotDot = 4, penNull = 5 };

class CGraphDC {
public:
    // Draws into the window's backing image; deleting the surface updates the window over
    // the given rectangle.
    CGraphDC(QImage& image, QWidget* window, const GraphRect& updateRect);
    // Draws straight on the caller's painter, every pen penScale times as wide (a printer's
    // pixels per screen pixel, so that lines keep their width on paper).
    explicit CGraphDC(QPainter& painter, double penScale = 1);
    ~CGraphDC();
    CGraphDC(const CGraphDC&) = delete;
    CGraphDC& operator=(const CGraphDC&) = delete;

    // A solid pen of that width; the text colour follows the pen, and a patterned brush is
    // rebuilt with the new pen colour.
    void SetPen(QRgb colour, int width, int style = penSolid);
    void SetPenColorIndex(int index, int width, int style = penSolid);
    void SetBrushColor(QRgb colour);
    void SetBrushColorIndex(int index);
    // 0 solid, 1 to 11 the patterns of FillPatternTile; other numbers fill solid.
    void SetFillPattern(int pattern);
    void SelectFont(const QFont& font);

    bool UsesGivenDC() const { return image_ == nullptr; }
    QRgb PenColor() const { return penColour_; }
    int PenWidth() const { return penWidth_; }
    QRgb BrushColor() const { return brushColour_; }

    // Fills left..right, top..bottom inclusive with the brush when fill is set, and outlines
    // the same pixels with the pen when width > 0.
    void DrawRect(int left, int top, int right, int bottom, int width, bool fill);
    // Fills the pixels of area that lie outside hole with the brush, both inclusive as for
    // DrawRect.
    void FillAround(const GraphRect& area, const GraphRect& hole);
    // Fills each run's rows top..bottom of its column with the brush; a run whose top lies
    // below its bottom is empty.
    void FillColumns(const std::vector<ColumnRun>& runs);
    // Dense 3D bars, a column run each in drawing order, with the pixels that drawing each
    // bar's column, top face and side face in turn gives (FillDenseBars3D), the side faces in
    // the side colour; the pen is left in the colour at width 1 and the brush in the side
    // colour, as after drawing them one by one. False, with nothing drawn, where only drawing
    // them one by one gives their pixels.
    bool FillDenseBars3D(const std::vector<ColumnRun>& bars, int ex, int ey, QRgb colour, QRgb side);
    // A 3D ribbon's faces in drawing order with the pixels that filling each face and
    // outlining it in the colour in turn gives (FillRibbon3D); the pen is left in the colour
    // at width 1 and the brush in the last face's fill, as after drawing them one by one.
    // False, with nothing drawn, where only drawing them one by one gives their pixels.
    bool FillRibbon3D(const std::vector<RibbonFace>& faces, int ex, int ey, QRgb colour);
    void DrawLine(int x1, int y1, int x2, int y2, int width);
    // closed: a polygon outlined with the pen and filled with the brush; else a polyline.
    void DrawPolygon(const QPoint* points, int count, int width, bool closed);
    // Writes with the text's top-left corner at x, y in the pen colour.
    void WriteText(int x, int y, const std::string& text, bool opaque);
    // Writes reading bottom to top in the box x .. x + font height, y - text width .. y.
    void WriteRotatedText(int x, int y, const std::string& text);
    GraphRect GetTextExtent(const std::string& text) const;

    GraphRect GetClipBox() const { return clip_; }
    void SetClipRect(const GraphRect& rect);

    // XORs a dotted outline round the previous rectangle and then round the new one (either
    // may be null) inside the clip; drawing the same rectangle twice removes it. Only the
    // backing image takes focus rectangles.
    void DrawFocusRects(const GraphRect* rect, const GraphRect* previous);

    // A shape with its own pen and brush, the surface's pen and brush left as they were:
    // fill set, a closed polygon filled and outlined in the colour; otherwise a polyline in
    // the colour.
    void DrawPaletteShape(const QPoint* points, int count, int penStyle, int colourIndex, bool fill, int penWidth);
    void DrawColorShape(const QPoint* points, int count, int penStyle, QRgb colour, QRgb background, bool fill,
                        int penWidth);

    QPainter& Painter() { return *painter_; }

private:
    bool UsesOwnLines() const { return image_ && penStyle_ == penSolid && penWidth_ <= 1; }
    bool UsesOwnFills() const;
    void ApplyPen();
    void RebuildBrush();
    void Line(int x1, int y1, int x2, int y2);
    void XorFocusRect(const GraphRect& rect);

    QImage* image_ = nullptr;
    QWidget* window_ = nullptr;
    GraphRect updateRect_;
    std::optional<QPainter> ownPainter_;
    QPainter* painter_ = nullptr;
    QRgb penColour_ = 0;
    int penWidth_ = 1;
    double penScale_ = 1;
    int penStyle_ = penSolid;
    QRgb brushColour_ = 0;
    int pattern_ = 0;
    QRgb background_ = 0xFFFFFFFF;
    GraphRect clip_;
};

// Restores the surface's clip when it goes.
class ClipScope {
public:
    explicit ClipScope(CGraphDC& dc) : dc_(dc), saved_(dc.GetClipBox()) {}
    ~ClipScope() { dc_.SetClipRect(saved_); }

private:
    CGraphDC& dc_;
    GraphRect saved_;
};
