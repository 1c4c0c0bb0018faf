#include "graphs/window/GraphWnd.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/items/CursorLine.h"
#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/PlotLayout.h"
#include "graphs/window/plot/StaleParts.h"

CGraphWnd::CGraphWnd(const GraphWndSetup& setup, QWidget* parent)
    : QWidget(parent),
      fonts_(setup.axisFace, setup.axisFont, setup.textFace, setup.textFont, setup.fontReference),
      words_(setup.words),
      texts_(plot_, limitLines_, timeMarkers_),
      seriesSettings_(std::make_unique<SeriesSettings>()),
      bars_(
          *this,
          [this](int q) {
              if (plot_.ScrollX(bars_.HorizontalState(), q)) AfterScroll(redrawHorizontalScroll);
          },
          [this](int q) {
              plot_.ScrollY(bars_.VerticalMaximum(), q);
              AfterScroll(redrawVerticalScroll);
          }),
      zoom_(plot_, options_),
      slots_(plot_, options_),
      annotations_(plot_, texts_),
      fontSettings_(fonts_, bars_, plot_),
      interaction_(*this, *this, plot_, options_, texts_)
{
    options_.cursorLine = setup.cursorLine;
    options_.gridLines = setup.gridLines;
    options_.SetSnapToSamples(setup.snapToSamples, setup.xAxisMode);
    options_.yRangeIncludesZero = setup.yRangeIncludesZero;
    options_.shadeStatusRuns = setup.shadeStatusRuns;
    options_.alignZoom = setup.alignZoom;
    texts_.SetShown(setup.textAnnotations);
    plot_.xAxisMode = setup.xAxisMode;
    plot_.SetGraphType(setup.graphType);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    plot_.Invalidate(staleParts::image);
    plot_.SetInvalidationListener([this] { BringUpToDate(); });
}

CGraphWnd::~CGraphWnd() = default;

// ---- slots ----

int CGraphWnd::RemoveActiveSeries()
{
    const int slot = plot_.ActiveSlot();
    if (slot < 0) return -1;
    plot_.ReleaseSlot(slot);
    if (plot_.ActiveSlot() < 0) {
        EraseCursorLine();
        plot_.Invalidate(staleParts::image);
    }
    SetActiveSeries(plot_.ActiveSlot());
    RescaleAxes();
    return slot;
}

int CGraphWnd::SetActiveSeries(int slot)
{
    // Slot N is refused as well: it lies beyond the arrays.
    if (slot < 0 || slot >= plot_.SlotCount() || !plot_.GetSeries(slot)) return plot_.ActiveSlot();
    unsigned stale = staleParts::layout;
    if (slot != plot_.ActiveSlot()) {
        const auto at = std::find(plot_.Order().begin(), plot_.Order().end(), slot);
        const bool wasShown = at != plot_.Order().end() && at - plot_.Order().begin() < plot_.ShownCount();
        plot_.MoveToFront(slot);
        if (!wasShown) stale |= staleParts::ranges;
    }
    plot_.Invalidate(stale);
    return plot_.ActiveSlot();
}

void CGraphWnd::EnableDrawing(bool on)
{
    if (on == drawingOn_) return;
    drawingOn_ = on;
    if (!on) return;
    EraseCursorLine();
    plot_.Invalidate(staleParts::image);
}

// ---- graph type, ranges and zoom ----

void CGraphWnd::SetGraphType(int type)
{
    if (type == plot_.GraphType()) return;
    plot_.SetGraphType(type);
    plot_.Invalidate(staleParts::layout);
}

void CGraphWnd::RescaleAxes()
{
    plot_.RescaleRanges(options_.yRangeIncludesZero, options_.alignZoom);
    ++plot_.extent.visibleEnd;
    zoom_.ZoomFull();
}

void CGraphWnd::BringUpToDate()
{
    if (bringingUpToDate_) return;
    bringingUpToDate_ = true;
    while (const unsigned stale = plot_.Stale() & (staleParts::ranges | staleParts::layout)) {
        if (stale & staleParts::ranges) {
            plot_.ClearStale(staleParts::ranges);
            RescaleAxes();
            continue;
        }
        plot_.ClearStale(staleParts::layout);
        LayoutGraph();
        UpdateScrollBars();
        EraseCursorLine();
        plot_.Invalidate(staleParts::image);
    }
    bringingUpToDate_ = false;
    if (plot_.Stale() & staleParts::anyPicture) update();
}

// ---- layout and painting ----

void CGraphWnd::LayoutGraph()
{
    LayOutPlot(plot_,
               {ClientRect(), fonts_.CharWidth(), fonts_.CharHeight(), options_.axisTitles, options_.secondAxisLabels},
               *presentation_);
}

PlotScene CGraphWnd::Scene()
{
    return {plot_, style_, fonts_, options_, *presentation_, words_, texts_, limitLines_, timeMarkers_};
}

void CGraphWnd::DrawGraph(const GraphRect& paintRect)
{
    if (!drawingOn_ || !surface_) return;
    cursorPainted_ = false;
    if (paintRect.right <= paintRect.left || paintRect.bottom <= paintRect.top) return;
    PlotPainter(Scene(), *surface_, ClientRect(), redrawReason_).Draw(paintRect);
    redrawReason_ = redrawAll;
    cursorPainted_ = true;
    events_->OnPaintDone();
}

void CGraphWnd::Redraw(int reason)
{
    EraseCursorLine();
    plot_.Invalidate(StalePartOf(RedrawReason(reason)));
}

const QImage& CGraphWnd::BackingImage()
{
    BringImageUpToDate();
    return image_;
}

void CGraphWnd::BringImageUpToDate()
{
    const unsigned stale = plot_.Stale() & staleParts::anyPicture;
    if (stale == 0) return;
    if (stale == staleParts::texts && !image_.isNull()) {
        plot_.ClearStale(staleParts::texts);
        if (plot_.ActiveSlot() >= 0) PaintTexts(plot_.ActiveSlot(), annotations_.ActiveTextDepth());
        return;
    }
    RepaintNow();
}

void CGraphWnd::RepaintNow(QPainter* painter)
{
    if (surface_) return;
    EraseCursorLine();
    const GraphRect client = ClientRect();
    redrawReason_ = RedrawReasonOf(plot_.Stale());
    if (painter) {
        CGraphDC dc(*painter, fonts_.PrintScale() > 0 ? fonts_.PrintScale() : 1);
        surface_ = &dc;
        DrawGraph(client);
        surface_ = nullptr;
        return;
    }
    if (client.Width() <= 0 || client.Height() <= 0) return;
    if (image_.width() != client.Width() || image_.height() != client.Height()) {
        image_ = QImage(client.Width(), client.Height(), QImage::Format_RGB32);
        image_.fill(Qt::white);
        cursorPainted_ = false;
    }
    CGraphDC dc(image_, this, client);
    surface_ = &dc;
    DrawGraph(client);
    surface_ = nullptr;
    if (drawingOn_) {
        plot_.ClearStale(staleParts::anyPicture);
        ++backingDraws_;
    }
}

void CGraphWnd::paintEvent(QPaintEvent* event)
{
    BringImageUpToDate();
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    const GraphRect client = ClientRect();
    const QRect drawn = event->rect() & QRect(0, 0, client.right, client.bottom);
    if (!drawn.isEmpty()) painter.drawImage(drawn, image_, drawn);
    // Outside the client area only the corner between the two scroll bars shows: it belongs
    // to neither the graph nor a bar and shows the window's background.
    for (const QRect& rest : QRegion(event->rect()) - QRegion(drawn)) painter.fillRect(rest, palette().window());
}

void CGraphWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    cursorPainted_ = false;
    bars_.Place(ClientRect());
    const GraphRect client = ClientRect();
    if (!created_) {
        fonts_.TakeReference(client);
        LayoutGraph();
        created_ = true;
        plot_.HideCursorLine();
    } else {
        LayoutGraph();
        if (fonts_.Scaling()) fonts_.Fit(client);
        LayoutGraph();
    }
    UpdateScrollBars();
    plot_.Invalidate(staleParts::image);
}

void CGraphWnd::PaintTexts(int slot, int depth)
{
    if (surface_ || image_.isNull()) return;
    CGraphDC dc(image_, this, ClientRect());
    surface_ = &dc;
    const GraphRect& p3 = plot_.layout.plot3D;
    dc.SetClipRect({p3.left, p3.top, p3.right + 1, p3.bottom + 1});
    PlotPainter(Scene(), dc, ClientRect(), redrawReason_).DrawTexts(slot, depth);
    surface_ = nullptr;
}

// ---- scroll bars ----

GraphRect CGraphWnd::ClientRect() const { return bars_.ClientRect(); }

void CGraphWnd::UpdateScrollBars()
{
    bool shownOrHidden = false;
    for (int pass = 0; pass < 2 && bars_.Show(plot_); ++pass) {
        shownOrHidden = true;
        bars_.Place(ClientRect());
        LayoutGraph();
    }
    // The square between two bars belongs to neither the graph nor a bar: it shows what was
    // drawn there before unless it is painted anew.
    if (shownOrHidden) update();
}

void CGraphWnd::AfterScroll(int reason)
{
    RetickPlot(plot_);
    Redraw(reason);
}

// ---- cursor line ----

void CGraphWnd::EraseCursorLine()
{
    // A picture out of date is drawn again without the line.
    const bool redrawn = plot_.Stale() & (staleParts::anyPicture & ~staleParts::texts);
    if (!cursorPainted_ || surface_ || image_.isNull() || redrawn || !plot_.CursorLineShown()) {
        plot_.HideCursorLine();
        return;
    }
    CGraphDC dc(image_, this, ClientRect());
    CursorLine::Erase(dc, plot_, ClientRect());
}
