#include "graphs/window/GraphWnd.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "datastore/time/DateText.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphDC.h"
#include "graphs/window/XText.h"

bool IsGraphType3D(int type)
{
    return type == graph3DRibbon || type == graph3DBar || type == graph3DBarGaps || type == graph3DLine ||
           type == graph3DFilledLine;
}

CGraphWnd::CGraphWnd(const GraphWndSetup& setup, QWidget* parent)
    : QWidget(parent),
      xAxisMode_(setup.xAxisMode),
      graphType_(setup.graphType),
      threeD_(IsGraphType3D(setup.graphType)),
      cursorLineOn_(setup.cursorLine),
      snapToSamples_(setup.snapToSamples && setup.xAxisMode != xAxisXY),
      textAnnotations_(setup.textAnnotations),
      gridLines_(setup.gridLines),
      yRangeIncludesZero_(setup.yRangeIncludesZero),
      shadeStatusRuns_(setup.shadeStatusRuns),
      alignZoom_(setup.alignZoom),
      axisFace_(setup.axisFace.empty() ? "Arial" : setup.axisFace),
      axisDescription_(setup.axisFont),
      textFace_(setup.textFace.empty() ? "Arial" : setup.textFace),
      textDescription_(setup.textFont),
      fontReference_(setup.fontReference),
      seriesSettings_(std::make_unique<SeriesSettings>())
{
    series_.assign(kSlotGrowth, nullptr);
    axes_.resize(kSlotGrowth);
    order_.assign(kSlotGrowth, -1);
    style_.Grow(kSlotGrowth);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    hbar_->hide();
    vbar_->hide();
    connect(hbar_, &QScrollBar::valueChanged, this, [this](int q) {
        if (!settingBars_) ScrollHorizontally(q);
    });
    connect(vbar_, &QScrollBar::valueChanged, this, [this](int q) {
        if (!settingBars_) ScrollVertically(q);
    });
    MakeFonts(false);
    MeasureCharacters();
}

CGraphWnd::~CGraphWnd()
{
    for (int slot = 0; slot < SlotCount(); ++slot) {
        CGraphWnd::ReleaseSlot(slot);
        axes_[size_t(slot)].reset();
    }
}

// ---- shownSlots ----

int CGraphWnd::SetSlotCount(int n)
{
    if (n <= SlotCount()) return 0;
    series_.resize(size_t(n), nullptr);
    axes_.resize(size_t(n));
    order_.resize(size_t(n), -1);
    style_.Grow(n);
    return 1;
}

CGraphSeries* CGraphWnd::GetSeries(int slot) const
{
    if (slot == -1) slot = GetActiveSlot();
    if (slot < 0 || slot >= SlotCount()) return nullptr;
    return series_[size_t(slot)];
}

SeriesValues* CGraphWnd::GetSeriesValues(int slot) const
{
    CGraphSeries* s = GetSeries(slot);
    return s ? &s->Values() : nullptr;
}

SeriesAxis* CGraphWnd::GetSeriesAxis(int slot) const
{
    if (slot == -1) slot = GetActiveSlot();
    if (slot < 0 || slot >= SlotCount() || !series_[size_t(slot)]) return nullptr;
    return axes_[size_t(slot)].get();
}

int CGraphWnd::GetLastOrderedSlot() const
{
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (*it != -1) return *it;
    return -1;
}

bool CGraphWnd::SetSeriesMasked(int slot, bool masked)
{
    SeriesAxis* axis = GetSeriesAxis(slot);
    if (!axis || (axis->masked != 0) == masked) return false;
    axis->masked = masked ? 1 : 0;
    return true;
}

bool CGraphWnd::IsSeriesMasked(int slot) const
{
    const SeriesAxis* axis = GetSeriesAxis(slot);
    return axis && axis->masked;
}

void CGraphWnd::MoveToFront(int slot)
{
    auto at = std::find(order_.begin(), order_.end(), slot);
    if (at == order_.end()) at = order_.end() - 1;
    std::move_backward(order_.begin(), at, at + 1);
    order_[0] = slot;
}

int CGraphWnd::AddSeries(CGraphSeries* series, int& slot)
{
    slot = -1;
    for (int round = 0; round < 2 && slot < 0; ++round) {
        for (int i = 0; i < SlotCount(); ++i)
            if (!series_[size_t(i)]) {
                slot = i;
                break;
            }
        if (slot < 0 && round == 0) {
            const int grown = SlotCount() + kSlotGrowth;
            SetSlotCount(grown);
            SetShownSeriesCount(grown);
        }
    }
    if (slot < 0) return 2;
    series_[size_t(slot)] = series;
    series->AddUse();
    MoveToFront(slot);
    axes_[size_t(slot)] = std::make_unique<SeriesAxis>(series);
    const bool full = std::none_of(series_.begin(), series_.end(), [](CGraphSeries* s) { return s == nullptr; });
    if (!full) return 0;
    ResetAxis(GetActiveSlot(), true, true);
    return 1;
}

void CGraphWnd::ResetAxis(int slot, bool bringToFront, bool rescale)
{
    if (slot < 0 || slot >= SlotCount() || !series_[size_t(slot)]) return;
    CGraphSeries* series = series_[size_t(slot)];
    if (xAxisMode_ == xAxisValue || xAxisMode_ == xAxisXY) {
        SeriesValues& v = series->Values();
        v.start = 0;
        v.interval = 1;
        v.end = v.count;
    }
    axes_[size_t(slot)] = std::make_unique<SeriesAxis>(series);
    for (int i = 0; i < SlotCount(); ++i)
        if (series_[size_t(i)] && std::find(order_.begin(), order_.end(), i) == order_.end()) MoveToFront(i);
    if (bringToFront) MoveToFront(slot);
    if (rescale) RescaleAxes();
}

void CGraphWnd::ReleaseSlot(int slot)
{
    if (slot < 0 || slot >= SlotCount()) return;
    CGraphSeries*& series = series_[size_t(slot)];
    if (series && series->ReleaseUse()) delete series;
    series = nullptr;
}

int CGraphWnd::RemoveActiveSeries()
{
    const int slot = GetActiveSlot();
    if (slot < 0) return -1;
    ReleaseSlot(slot);
    axes_[size_t(slot)].reset();
    std::move(order_.begin() + 1, order_.end(), order_.begin());
    order_.back() = -1;
    if (GetActiveSlot() < 0) {
        EraseCursorLine();
        RepaintNow();
    }
    SetActiveSeries(GetActiveSlot());
    RescaleAxes();
    return slot;
}

int CGraphWnd::SetActiveSeries(int slot)
{
    // Slot N is refused as well: it lies beyond the arrays.
    if (slot < 0 || slot >= SlotCount() || !series_[size_t(slot)]) return GetActiveSlot();
    if (slot != GetActiveSlot()) {
        const auto at = std::find(order_.begin(), order_.end(), slot);
        const bool wasShown = at != order_.end() && at - order_.begin() < shown_;
        MoveToFront(slot);
        if (!wasShown) RescaleAxes();
    }
    LayoutGraph();
    UpdateScrollBars();
    EraseCursorLine();
    redrawReason_ = redrawAll;
    RepaintNow();
    return GetActiveSlot();
}

void CGraphWnd::SetShownSeriesCount(int n)
{
    n = std::clamp(n, 1, SlotCount());
    if (n == shown_) return;
    shown_ = n;
    axisCount_ = n == 1 ? 1 : 2;
    RescaleAxes();
    LayoutGraph();
    UpdateScrollBars();
    EraseCursorLine();
    RepaintNow();
}

int CGraphWnd::SetXAxisMode(int mode)
{
    if (GetActiveSlot() != -1) return 0;
    xAxisMode_ = mode;
    if (mode == xAxisXY) snapToSamples_ = false;
    return 1;
}

bool CGraphWnd::ShownEntry(int entry, int& slot) const
{
    if (entry < 0 || entry >= shown_ || entry >= int(order_.size())) return false;
    slot = order_[size_t(entry)];
    return slot >= 0 && slot < SlotCount() && series_[size_t(slot)] && axes_[size_t(slot)];
}

void CGraphWnd::SetSlotColour(int slot, int colourIndex)
{
    if (slot >= 0 && slot < SlotCount()) style_.colour[size_t(slot)] = uint8_t(colourIndex);
}

void CGraphWnd::SetSidePanelSize(int panel, int size)
{
    if (panel >= 0 && panel < 4) sidePanelSizes_[size_t(panel)] = std::max(size, 0);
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

// ---- ranges ----

namespace {

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

void CGraphWnd::RescaleAxes()
{
    std::vector<int> shownSlots;
    for (int entry = 0; entry < shown_; ++entry) {
        int slot;
        if (ShownEntry(entry, slot)) shownSlots.push_back(slot);
    }
    if (xAxisMode_ == xAxisHighRate && !shownSlots.empty()) {
        int32_t base = series_[size_t(shownSlots[0])]->Values().firstSampleSeconds;
        for (int slot : shownSlots) base = std::min(base, series_[size_t(slot)]->Values().firstSampleSeconds);
        baseTime_ = base;
        for (int slot : shownSlots) {
            SeriesValues& v = series_[size_t(slot)]->Values();
            const int64_t start = (int64_t(v.firstSampleSeconds) - base) * 100 + v.firstSampleHundredths;
            v.start = int32_t(std::clamp<int64_t>(start, INT32_MIN, INT32_MAX));
        }
    }
    struct Range {
        float minimum, maximum;
        bool finite;
    };
    std::vector<Range> ranges;
    for (int slot : shownSlots) {
        SeriesValues& v = series_[size_t(slot)]->Values();
        v.end = int32_t(std::clamp<int64_t>(int64_t(v.start) + int64_t(v.interval) * v.count, INT32_MIN, INT32_MAX));
        if (v.maximum < v.minimum) std::swap(v.maximum, v.minimum);
        Range r{v.minimum, v.maximum, Finite(v.minimum) && Finite(v.maximum)};
        if (axes_[size_t(slot)]->autoScale)
            for (const LimitLine& line : v.limitLines)
                if (line.on && Finite(line.value)) {
                    r.minimum = std::min(r.minimum, line.value);
                    r.maximum = std::max(r.maximum, line.value);
                }
        ranges.push_back(r);
    }
    for (size_t i = 0; i < shownSlots.size(); ++i) {
        SeriesAxis& axis = *axes_[size_t(shownSlots[i])];
        if (!axis.autoScale) {
            axis.fullMinimum = std::min(axis.manualMinimum, axis.manualMaximum);
            axis.fullMaximum = std::max(axis.manualMinimum, axis.manualMaximum);
            continue;
        }
        const int code = series_[size_t(shownSlots[i])]->Values().categoryCode;
        bool any = false;
        for (size_t j = 0; j < shownSlots.size(); ++j) {
            if (!ranges[j].finite) continue;
            if (j != i && (!axes_[size_t(shownSlots[j])]->autoScale ||
                           series_[size_t(shownSlots[j])]->Values().categoryCode != code))
                continue;
            axis.fullMinimum = any ? std::min(axis.fullMinimum, ranges[j].minimum) : ranges[j].minimum;
            axis.fullMaximum = any ? std::max(axis.fullMaximum, ranges[j].maximum) : ranges[j].maximum;
            any = true;
        }
        if (!any) axis.fullMinimum = axis.fullMaximum = 0;
    }
    if (!shownSlots.empty()) {
        int64_t start = INT64_MAX, end = INT64_MIN;
        for (int slot : shownSlots) {
            const SeriesValues& v = series_[size_t(slot)]->Values();
            int64_t s = v.start, e = v.end;
            if (e < s) std::swap(s, e);
            start = std::min(start, s - v.interval);
            end = std::max(end, e);
        }
        fullStart_ = int32_t(std::clamp<int64_t>(start, INT32_MIN, INT32_MAX));
        fullEnd_ = int32_t(std::clamp<int64_t>(end, INT32_MIN, INT32_MAX));
        if (xAxisMode_ == xAxisTime && alignZoom_) AlignZoomRange(fullStart_, fullEnd_, true);
    }
    for (int slot : shownSlots) {
        SeriesAxis& axis = *axes_[size_t(slot)];
        PadRange(axis.fullMinimum, axis.fullMaximum, axis.autoScale != 0, yRangeIncludesZero_);
    }
    ++visibleEnd_;
    ZoomFull();
}

// ---- texts ----

std::string CGraphWnd::GetLegendText(int slot)
{
    std::string text = GetSeriesLabel(slot) + "    ";
    const SeriesValues* values = GetSeriesValues(slot);
    if (values && !IsSeriesMasked(slot)) text += values->name;
    return text;
}

int CGraphWnd::FormatXText(int32_t x, std::string& timeText, std::string& dateText)
{
    return FormatXLabel(
        xAxisMode_, x, baseTime_, GetSeriesValues(-1),
        [this](int32_t time, std::string& text) { return FormatDateText(time, text); }, timeText, dateText);
}

int CGraphWnd::FormatDateText(int32_t time, std::string& text) { return ::FormatDateText(time, text, dateOrder_); }

std::string CGraphWnd::GetDayName(int weekday)
{
    const char* name = ::GetDayName(weekday);
    return name ? name : "";
}

std::string CGraphWnd::FormatValueText(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", double(value));
    return text;
}

// ---- fonts ----

void CGraphWnd::MakeFonts(bool scaled)
{
    const GraphRect client = ClientRect();
    auto height = [&](const FontDescription& d) {
        if (printScale_ > 0) return int(std::lround(d.height * printScale_));
        return scaled ? ScaledFontHeight(d.height, reference_, client.Width(), client.Height(), scaleFonts_) : d.height;
    };
    axisFont_ = MakeGraphFont(axisFace_, axisDescription_, height(axisDescription_));
    textFont_ = MakeGraphFont(textFace_, textDescription_, height(textDescription_));
}

void CGraphWnd::MeasureCharacters()
{
    const QFontMetrics metrics(axisFont_);
    charW_ = std::max(1, metrics.horizontalAdvance(QLatin1Char('8')));
    charH_ = std::max(1, metrics.height());
}

void CGraphWnd::SetTextFont(const std::string& face, const FontDescription& description, bool repaint)
{
    textFace_ = face.empty() ? "Arial" : face;
    textDescription_ = description;
    MakeFonts(true);
    if (!repaint) return;
    LayoutGraph();
    RepaintNow();
}

void CGraphWnd::SetAxisFont(const std::string& face, const FontDescription& description, bool repaint)
{
    axisFace_ = face.empty() ? "Arial" : face;
    axisDescription_ = description;
    MakeFonts(true);
    MeasureCharacters();
    if (!repaint) return;
    LayoutGraph();
    RepaintNow();
}

bool CGraphWnd::SetScaleFonts(bool on, bool apply)
{
    const bool previous = scaleFonts_;
    scaleFonts_ = on;
    if (apply && on != previous) {
        MakeFonts(true);
        MeasureCharacters();
    }
    return previous;
}

void CGraphWnd::SetPrintScale(double scale)
{
    printScale_ = scale > 0 ? scale : 0;
    MakeFonts(true);
    MeasureCharacters();
}

// ---- painting ----

void CGraphWnd::Redraw(int reason)
{
    EraseCursorLine();
    redrawReason_ = reason;
    RepaintNow();
}

void CGraphWnd::RepaintNow(QPainter* painter) { PaintRect(ClientRect(), painter); }

void CGraphWnd::PaintRect(const GraphRect& rect, QPainter* painter)
{
    if (surface_) return;
    EraseCursorLine();
    if (painter) {
        CGraphDC dc(*painter, printScale_ > 0 ? printScale_ : 1);
        surface_ = &dc;
        DrawGraph(rect);
        surface_ = nullptr;
        return;
    }
    const GraphRect client = ClientRect();
    if (client.Width() <= 0 || client.Height() <= 0) return;
    if (image_.width() != client.Width() || image_.height() != client.Height()) {
        image_ = QImage(client.Width(), client.Height(), QImage::Format_RGB32);
        image_.fill(Qt::white);
        cursorPainted_ = false;
    }
    // Part of a stale image cannot be mended alone: the whole of it is drawn.
    const GraphRect drawn = imageStale_ ? client : rect;
    if (imageStale_) redrawReason_ = redrawAll;
    CGraphDC dc(image_, this, drawn);
    surface_ = &dc;
    DrawGraph(drawn);
    surface_ = nullptr;
    if (drawn == client && drawingOn_) {
        imageStale_ = false;
        ++backingDraws_;
    }
}

void CGraphWnd::paintEvent(QPaintEvent* event)
{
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
    PlaceScrollBars();
    const GraphRect client = ClientRect();
    if (!created_) {
        reference_ = fontReference_ ? fontReference_->Take(client) : client;
        MeasureCharacters();
        LayoutGraph();
        created_ = true;
        cursorX_ = layout_.plot.right + 1;
    } else {
        LayoutGraph();
        if (scaleFonts_) {
            MakeFonts(true);
            MeasureCharacters();
        }
        LayoutGraph();
    }
    UpdateScrollBars();
    redrawReason_ = redrawAll;
    imageStale_ = true;
    update();
}

void CGraphWnd::RedrawLegend()
{
    if (surface_ || image_.isNull()) return;
    CGraphDC dc(image_, this, ClientRect());
    surface_ = &dc;
    DrawLegend(dc);
    surface_ = nullptr;
}
