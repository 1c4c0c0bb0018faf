/*
 * Builds the graph window from its parts and runs its drawing cycle. Every change of the plot
 * state goes through Invalidate to BringUpToDate, which rescales stale ranges and lays out a stale
 * layout at once, then leaves the picture to one paint. A paint or BackingImage draws the stale
 * picture into the backing image through a CGraphDC held in surface_ only for that draw, or just
 * the active series' texts when they alone are stale. The cursor line is erased from the image, or
 * only hidden, before anything redraws.
 */
#include "graphs/window/GraphWnd.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWndParts.h"
#include "graphs/window/items/CursorLine.h"
#include "graphs/window/items/PlotPainter.h"
#include "graphs/window/plot/PlotLayout.h"
#include "graphs/window/plot/PlotTexts.h"
#include "graphs/window/plot/StaleParts.h"
#include "graphs/window/raster/GraphDC.h"

// The horizontal bar redraws only when ScrollX reports a move; the vertical bar redraws after
// every ScrollY.
CGraphWnd::Parts::Parts(CGraphWnd& window, const GraphWndSetup& setup)
    : fonts(setup.axisFace, setup.axisFont, setup.textFace, setup.textFont, setup.fontReference),
      texts(plot, limitLines, timeMarkers),
      bars(
          window,
          [this, &window](int q) {
              if (plot.ScrollX(bars.HorizontalState(), q)) window.AfterScroll(redrawHorizontalScroll);
          },
          [this, &window](int q) {
              plot.ScrollY(bars.VerticalMaximum(), q);
              window.AfterScroll(redrawVerticalScroll);
          }),
      zoom(plot, options),
      seriesSlots(plot, options),
      annotations(plot, texts),
      fontSettings(fonts, bars, plot),
      interaction(window, window, plot, options, texts)
{
}

CGraphWnd::CGraphWnd(const GraphWndSetup& setup, QWidget* parent)
    : QWidget(parent),
      parts_(std::make_unique<Parts>(*this, setup)),
      words_(setup.words),
      events_(&parts_->noEvents),
      presentation_(&parts_->plainPresentation)
{
    parts_->options.cursorLine = setup.cursorLine;
    parts_->options.gridLines = setup.gridLines;
    parts_->options.SetSnapToSamples(setup.snapToSamples, setup.xAxisMode);
    parts_->options.yRangeIncludesZero = setup.yRangeIncludesZero;
    parts_->options.shadeStatusRuns = setup.shadeStatusRuns;
    parts_->options.alignZoom = setup.alignZoom;
    parts_->texts.SetShown(setup.textAnnotations);
    parts_->plot.xAxisMode = setup.xAxisMode;
    parts_->plot.SetGraphType(setup.graphType);
    // paintEvent covers every pixel it is given, from the image, with white or with the window
    // background, so Qt need not erase first; mouse tracking delivers moves with no button down.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    parts_->plot.Invalidate(staleParts::image);
    // Set after the first invalidation, so that one only marks the image stale; from here on,
    // every Invalidate runs BringUpToDate at once.
    parts_->plot.SetInvalidationListener([this] { BringUpToDate(); });
}

CGraphWnd::~CGraphWnd() = default;

// ---- the parts ----

void CGraphWnd::SetEvents(IGraphWndEvents* events) { events_ = events ? events : &parts_->noEvents; }
PlotTexts CGraphWnd::Labels() const
{
    return PlotTexts(parts_->plot, parts_->options.dateOrder, *presentation_, words_);
}
GraphZoom& CGraphWnd::Zoom() { return parts_->zoom; }
CGraphInteraction& CGraphWnd::Interaction() { return parts_->interaction; }
const CGraphInteraction& CGraphWnd::Interaction() const { return parts_->interaction; }
const GraphScrollBars& CGraphWnd::ScrollBars() const { return parts_->bars; }
GraphAnnotations& CGraphWnd::Annotations() { return parts_->annotations; }
TextCommands& CGraphWnd::Texts() { return parts_->texts; }
const TextCommands& CGraphWnd::Texts() const { return parts_->texts; }
const SeriesSettings& CGraphWnd::GetSeriesSettings() const { return parts_->seriesSettings; }
GraphSlots& CGraphWnd::Slots() { return parts_->seriesSlots; }
GraphStyle& CGraphWnd::Style() { return parts_->style; }
const GraphStyle& CGraphWnd::Style() const { return parts_->style; }
PlotOptions& CGraphWnd::Options() { return parts_->options; }
const PlotOptions& CGraphWnd::Options() const { return parts_->options; }
const GraphFonts& CGraphWnd::Fonts() const { return parts_->fonts; }
GraphFontSettings& CGraphWnd::FontSettings() { return parts_->fontSettings; }
const PlotState& CGraphWnd::Plot() const { return parts_->plot; }
PlotState& CGraphWnd::Plot() { return parts_->plot; }

// ---- slots ----

int CGraphWnd::RemoveActiveSeries()
{
    const int slot = parts_->plot.ActiveSlot();
    if (slot < 0) return -1;
    parts_->plot.ReleaseSlot(slot);
    // With no active slot left, the window is empty: the line comes off the old picture and the
    // whole image is redrawn, and SetActiveSeries(-1) below refuses and marks nothing.
    if (parts_->plot.ActiveSlot() < 0) {
        EraseCursorLine();
        parts_->plot.Invalidate(staleParts::image);
    }
    SetActiveSeries(parts_->plot.ActiveSlot());
    RescaleAxes();
    return slot;
}

int CGraphWnd::SetActiveSeries(int slot)
{
    // Slot N is refused as well: it lies beyond the arrays.
    if (slot < 0 || slot >= parts_->plot.SlotCount() || !parts_->plot.GetSeries(slot)) return parts_->plot.ActiveSlot();
    // The layout is marked stale on every accepted call; a slot that sat beyond the first
    // ShownCount entries of the order also needs ranges, e.g. order {2, 0, 1}, two shown, slot 1.
    unsigned stale = staleParts::layout;
    if (slot != parts_->plot.ActiveSlot()) {
        const auto at = std::find(parts_->plot.Order().begin(), parts_->plot.Order().end(), slot);
        const bool wasShown = at != parts_->plot.Order().end() && at - parts_->plot.Order().begin() < parts_->plot.ShownCount();
        parts_->plot.MoveToFront(slot);
        if (!wasShown) stale |= staleParts::ranges;
    }
    // Through the listener this rescales and lays out before the return, so callers read a current
    // layout.
    parts_->plot.Invalidate(stale);
    return parts_->plot.ActiveSlot();
}

void CGraphWnd::EnableDrawing(bool on)
{
    // Turning drawing off only stops DrawGraph; turning it on marks the image stale, so what was
    // skipped is drawn at the next paint.
    if (on == drawingOn_) return;
    drawingOn_ = on;
    if (!on) return;
    EraseCursorLine();
    parts_->plot.Invalidate(staleParts::image);
}

// ---- graph type, ranges and zoom ----

void CGraphWnd::SetGraphType(int type)
{
    if (type == parts_->plot.GraphType()) return;
    parts_->plot.SetGraphType(type);
    parts_->plot.Invalidate(staleParts::layout);
}

void CGraphWnd::RescaleAxes()
{
    parts_->plot.RescaleRanges(parts_->options.yRangeIncludesZero, parts_->options.alignZoom);
    ++parts_->plot.extent.visibleEnd;
    parts_->zoom.ZoomFull();
}

void CGraphWnd::BringUpToDate()
{
    // Rescaling and laying out invalidate the plot again, which calls back here; the guard stops
    // that recursion and the loop takes up what they left stale.
    if (bringingUpToDate_) return;
    bringingUpToDate_ = true;
    // Ranges go first and restart the loop, so the layout is made from the final ranges: a hidden
    // series made active is rescaled in pass one and laid out in pass two, after which the image
    // is stale and update() schedules one paint.
    while (const unsigned stale = parts_->plot.Stale() & (staleParts::ranges | staleParts::layout)) {
        if (stale & staleParts::ranges) {
            parts_->plot.ClearStale(staleParts::ranges);
            RescaleAxes();
            continue;
        }
        parts_->plot.ClearStale(staleParts::layout);
        LayoutGraph();
        UpdateScrollBars();
        EraseCursorLine();
        parts_->plot.Invalidate(staleParts::image);
    }
    bringingUpToDate_ = false;
    if (parts_->plot.Stale() & staleParts::anyPicture) update();
}

// ---- layout and painting ----

void CGraphWnd::LayoutGraph()
{
    LayOutPlot(parts_->plot,
               {ClientRect(), parts_->fonts.CharWidth(), parts_->fonts.CharHeight(), parts_->options.axisTitles, parts_->options.secondAxisLabels},
               *presentation_);
}

PlotScene CGraphWnd::Scene()
{
    return {parts_->plot, parts_->style, parts_->fonts, parts_->options, *presentation_, words_, parts_->texts, parts_->limitLines, parts_->timeMarkers};
}

void CGraphWnd::DrawGraph(const GraphRect& paintRect)
{
    // surface_ is set only inside RepaintNow and PaintTexts, so a call from anywhere else draws
    // nothing.
    if (!drawingOn_ || !surface_) return;
    cursorPainted_ = false;
    if (paintRect.right <= paintRect.left || paintRect.bottom <= paintRect.top) return;
    PlotPainter(Scene(), *surface_, ClientRect(), redrawReason_).Draw(paintRect);
    // The reason holds for one draw; the next is a full one unless RepaintNow sets it again.
    redrawReason_ = redrawAll;
    cursorPainted_ = true;
    events_->OnPaintDone();
}

void CGraphWnd::Redraw(int reason)
{
    // The line is erased while the picture is still current, before the reason marks it stale.
    EraseCursorLine();
    parts_->plot.Invalidate(StalePartOf(RedrawReason(reason)));
}

const QImage& CGraphWnd::BackingImage()
{
    BringImageUpToDate();
    return image_;
}

void CGraphWnd::BringImageUpToDate()
{
    const unsigned stale = parts_->plot.Stale() & staleParts::anyPicture;
    if (stale == 0) return;
    // When only the texts are stale and an image exists, the active series' texts are painted over
    // it; with no active series the bit is just cleared.
    if (stale == staleParts::texts && !image_.isNull()) {
        parts_->plot.ClearStale(staleParts::texts);
        if (parts_->plot.ActiveSlot() >= 0) PaintTexts(parts_->plot.ActiveSlot(), parts_->annotations.ActiveTextDepth());
        return;
    }
    RepaintNow();
}

void CGraphWnd::RepaintNow(QPainter* painter)
{
    if (surface_) return;
    EraseCursorLine();
    const GraphRect client = ClientRect();
    // The stale bits pick a partial redraw, such as the one a scroll asks for, when nothing else
    // changed.
    redrawReason_ = RedrawReasonOf(parts_->plot.Stale());
    // Through a painter the picture is drawn at the print scale, or 1 when none is set; the
    // backing image and the stale bits stay as they are.
    if (painter) {
        CGraphDC dc(*painter, parts_->fonts.PrintScale() > 0 ? parts_->fonts.PrintScale() : 1);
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
    // Stale bits are cleared only while drawing is on, so a picture skipped while it was off is
    // still drawn later.
    if (drawingOn_) {
        parts_->plot.ClearStale(staleParts::anyPicture);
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
    parts_->bars.Place(ClientRect());
    const GraphRect client = ClientRect();
    // The first resize takes the font reference from the first client rectangle; later ones lay
    // out, fit scaled fonts to the new size, then lay out again with them.
    if (!created_) {
        parts_->fonts.TakeReference(client);
        LayoutGraph();
        created_ = true;
        parts_->plot.HideCursorLine();
    } else {
        LayoutGraph();
        if (parts_->fonts.Scaling()) parts_->fonts.Fit(client);
        LayoutGraph();
    }
    UpdateScrollBars();
    parts_->plot.Invalidate(staleParts::image);
}

void CGraphWnd::PaintTexts(int slot, int depth)
{
    if (surface_ || image_.isNull()) return;
    CGraphDC dc(image_, this, ClientRect());
    surface_ = &dc;
    const GraphRect& p3 = parts_->plot.layout.plot3D;
    // The texts are clipped to the plot3D rectangle, widened by one pixel to the right and below.
    dc.SetClipRect({p3.left, p3.top, p3.right + 1, p3.bottom + 1});
    PlotPainter(Scene(), dc, ClientRect(), redrawReason_).DrawTexts(slot, depth);
    surface_ = nullptr;
}

// ---- scroll bars ----

GraphRect CGraphWnd::ClientRect() const { return parts_->bars.ClientRect(); }

void CGraphWnd::UpdateScrollBars()
{
    bool shownOrHidden = false;
    // Showing or hiding one bar changes the client area and can change the need for the other, so
    // each change re-places the bars and lays out again; at most two passes run.
    for (int pass = 0; pass < 2 && parts_->bars.Show(parts_->plot); ++pass) {
        shownOrHidden = true;
        parts_->bars.Place(ClientRect());
        LayoutGraph();
    }
    // The square between two bars belongs to neither the graph nor a bar: it shows what was
    // drawn there before unless it is painted anew.
    if (shownOrHidden) update();
}

void CGraphWnd::AfterScroll(int reason)
{
    RetickPlot(parts_->plot);
    Redraw(reason);
}

// ---- cursor line ----

void CGraphWnd::EraseCursorLine()
{
    // A picture out of date is drawn again without the line.
    const bool redrawn = parts_->plot.Stale() & (staleParts::anyPicture & ~staleParts::texts);
    // The line is only marked hidden when none is painted, a draw is under way, no image exists,
    // it is not shown, or more than the texts will be redrawn anyway; a texts-only update paints
    // over the current image, so there the line must come off first.
    if (!cursorPainted_ || surface_ || image_.isNull() || redrawn || !parts_->plot.CursorLineShown()) {
        parts_->plot.HideCursorLine();
        return;
    }
    CGraphDC dc(image_, this, ClientRect());
    CursorLine::Erase(dc, parts_->plot, ClientRect());
}
