#include "graphs/window/GraphWnd.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/CursorLine.h"
#include "graphs/window/GraphDC.h"
#include "graphs/window/PlotLayout.h"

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
      zoom_(plot_, options_, *this),
      slots_(plot_, options_, *this),
      annotations_(plot_, texts_, *this),
      fontSettings_(fonts_, *this),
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
        RepaintNow();
    }
    SetActiveSeries(plot_.ActiveSlot());
    RescaleAxes();
    return slot;
}

int CGraphWnd::SetActiveSeries(int slot)
{
    // Slot N is refused as well: it lies beyond the arrays.
    if (slot < 0 || slot >= plot_.SlotCount() || !plot_.GetSeries(slot)) return plot_.ActiveSlot();
    if (slot != plot_.ActiveSlot()) {
        const auto at = std::find(plot_.Order().begin(), plot_.Order().end(), slot);
        const bool wasShown = at != plot_.Order().end() && at - plot_.Order().begin() < plot_.ShownCount();
        plot_.MoveToFront(slot);
        if (!wasShown) RescaleAxes();
    }
    LayoutGraph();
    UpdateScrollBars();
    EraseCursorLine();
    redrawReason_ = redrawAll;
    RepaintAfterChange();
    return plot_.ActiveSlot();
}

void CGraphWnd::EnableDrawing(bool on)
{
    if (on == drawingOn_) return;
    drawingOn_ = on;
    if (!on) return;
    EraseCursorLine();
    redrawReason_ = redrawAll;
    RepaintNow();
}

// ---- graph type, ranges and zoom ----

void CGraphWnd::SetGraphType(int type)
{
    if (type == plot_.GraphType()) return;
    plot_.SetGraphType(type);
    LayoutGraph();
    EraseCursorLine();
    redrawReason_ = redrawAll;
    RepaintNow();
}

void CGraphWnd::RescaleAxes()
{
    plot_.RescaleRanges(options_.yRangeIncludesZero, options_.alignZoom);
    ++plot_.extent.visibleEnd;
    zoom_.ZoomFull();
}

void CGraphWnd::AfterZoom()
{
    LayoutGraph();
    UpdateScrollBars();
    EraseCursorLine();
    redrawReason_ = redrawAll;
    RepaintAfterChange();
}

void CGraphWnd::AfterShownCountChange()
{
    LayoutGraph();
    UpdateScrollBars();
    EraseCursorLine();
    RepaintAfterChange();
}

void CGraphWnd::AfterFontChange()
{
    LayoutGraph();
    RepaintNow();
}

// ---- layout and painting ----

void CGraphWnd::LayoutGraph()
{
    if (redrawReason_ == redrawHorizontalScroll || redrawReason_ == redrawVerticalScroll) {
        RetickPlot(plot_);
        return;
    }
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
    redrawReason_ = reason;
    RepaintNow();
}

void CGraphWnd::RepaintAfterChange()
{
    if (onScreen_ || isHidden()) {
        RepaintNow();
        return;
    }
    imageStale_ = true;
    cursorPainted_ = false;
    update();
}

void CGraphWnd::RepaintNow(QPainter* painter)
{
    if (surface_) return;
    EraseCursorLine();
    const GraphRect client = ClientRect();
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
    // A stale image cannot be mended by a partial redraw: all of it is drawn.
    if (imageStale_) redrawReason_ = redrawAll;
    CGraphDC dc(image_, this, client);
    surface_ = &dc;
    DrawGraph(client);
    surface_ = nullptr;
    if (drawingOn_) {
        imageStale_ = false;
        ++backingDraws_;
    }
}

void CGraphWnd::paintEvent(QPaintEvent* event)
{
    onScreen_ = true;
    if (imageStale_) RepaintNow();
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
    redrawReason_ = redrawAll;
    imageStale_ = true;
    update();
}

void CGraphWnd::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    onScreen_ = false;
}

void CGraphWnd::RedrawLegend()
{
    if (surface_ || image_.isNull()) return;
    CGraphDC dc(image_, this, ClientRect());
    surface_ = &dc;
    PlotPainter(Scene(), dc, ClientRect(), redrawReason_).DrawLegend();
    surface_ = nullptr;
}

// ---- scroll bars ----

GraphRect CGraphWnd::ClientRect() const { return bars_.ClientRect(width(), height()); }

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
    redrawReason_ = reason;
    LayoutGraph();
    EraseCursorLine();
    RepaintNow();
}

// ---- cursor line ----

void CGraphWnd::EraseCursorLine()
{
    if (!cursorPainted_ || surface_ || image_.isNull() || !plot_.CursorLineShown()) {
        plot_.HideCursorLine();
        return;
    }
    CGraphDC dc(image_, this, ClientRect());
    CursorLine::Erase(dc, plot_, ClientRect());
}
