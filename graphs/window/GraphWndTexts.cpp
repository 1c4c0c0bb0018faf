// Text annotations, their hit tests and what text and line-label drags change in CGraphWnd.
#include <algorithm>
#include <cmath>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphDC.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/SeriesDrawing.h"
#include "graphs/window/TextPlacement.h"

namespace {

bool Holds(const GraphRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The limit lines whose labels the annotation file keeps (upper and lower).
constexpr int kStoredLabelLines = 2;

}  // namespace

void CGraphWnd::MarkTextsChanged(int slot)
{
    if (CGraphSeries* series = GetSeries(slot)) series->Channel().annotationsModified = 1;
}

int CGraphWnd::AddTextAnnotation(const std::string& text, int32_t time, float value, int colourIndex)
{
    SeriesValues* values = GetSeriesValues(-1);
    int32_t snapped = 0;
    if (!values || !SnapAnnotationTime(*values, plot_.xAxisMode, time, snapped)) return 255;
    TextAnnotation node;
    node.text = text;
    node.sampleTime = snapped;
    node.textTime = snapped;
    node.value = value;
    node.colourIndex = colourIndex;
    node.marker = 1;
    values->InsertAnnotation(std::move(node));
    MarkTextsChanged(-1);
    RedrawAnnotations();
    return 0;
}

bool CGraphWnd::DeleteTextAnnotation(int position, bool repaint)
{
    SeriesValues* values = GetSeriesValues(-1);
    if (!values || position < 1 || position > int(values->annotations.size())) return false;
    values->annotations.erase(values->annotations.begin() + (position - 1));
    MarkTextsChanged(-1);
    lastHit_.text = 0;
    if (repaint) {
        EraseCursorLine();
        redrawReason_ = redrawAll;
        RepaintNow();
    }
    return true;
}

void CGraphWnd::OnDeleteText() { DeleteTextAnnotation(LastHitText(), true); }

int CGraphWnd::LastHitText() const
{
    const SeriesValues* values = GetSeriesValues(-1);
    if (!values || lastHit_.slot != GetActiveSlot() || lastHit_.text > int(values->annotations.size())) return 0;
    return lastHit_.text;
}

std::vector<GraphRect> CGraphWnd::TextRects(int slot) const
{
    if (slot < 0 || slot >= int(textRects_.size())) return {};
    return textRects_[size_t(slot)];
}

void CGraphWnd::RedrawAnnotations()
{
    const int slot = GetActiveSlot();
    if (surface_ || image_.isNull() || slot < 0 || !textAnnotations_ || IsSeriesMasked(slot)) return;
    int depth = -1;
    for (int entry = 0; entry < plot_.ShownCount(); ++entry) {
        int shownSlot;
        if (ShownEntry(entry, shownSlot) && !plot_.Axis(shownSlot)->masked) ++depth;
    }
    CGraphDC dc(image_, this, ClientRect());
    surface_ = &dc;
    const GraphRect& p3 = plot_.layout.plot3D;
    dc.SetClipRect({p3.left, p3.top, p3.right + 1, p3.bottom + 1});
    DrawTexts(dc, slot, std::max(depth, 0));
    surface_ = nullptr;
}

int CGraphWnd::TextAt(int x, int y) const
{
    const int slot = GetActiveSlot();
    const SeriesValues* values = GetSeriesValues(slot);
    if (!values || !textAnnotations_ || IsSeriesMasked(slot)) return 0;
    const std::vector<GraphRect> rects = TextRects(slot);
    const size_t n = std::min(rects.size(), values->annotations.size());
    for (size_t i = 0; i < n; ++i)
        if (Holds(rects[i], x, y)) return int(i) + 1;
    return 0;
}

int CGraphWnd::HitTestText(int x, int y)
{
    const int position = TextAt(x, y);
    if (position > 0) {
        const int slot = GetActiveSlot();
        lastHit_ = {slot, position, -1, textRects_[size_t(slot)][size_t(position - 1)]};
    }
    return position;
}

int CGraphWnd::LineLabelAt(int x, int y) const
{
    const SeriesValues* values = GetSeriesValues(-1);
    if (!values) return -1;
    int hit = limitLines_.HitTest(*values, x, y);
    if (const int marker = timeMarkers_.HitTest(*values, x, y); marker >= 0) hit = SeriesValues::kLimitLines + marker;
    return hit;
}

int CGraphWnd::HitTestLineLabel(int x, int y)
{
    const int hit = LineLabelAt(x, y);
    if (hit < 0) return -1;
    const GraphRect& rect = hit < SeriesValues::kLimitLines ? limitLines_.LabelRect(hit)
                                                            : timeMarkers_.LabelRect(hit - SeriesValues::kLimitLines);
    lastHit_ = {GetActiveSlot(), 0, hit, rect};
    return hit;
}

PressTargets CGraphWnd::TargetsAt(int x, int y) const
{
    PressTargets targets;
    if (const int position = TextAt(x, y); position > 0) {
        const int slot = GetActiveSlot();
        const TextAnnotation& node = GetSeriesValues(slot)->annotations[size_t(position - 1)];
        targets.text = DragGrab{DragKind::text, textRects_[size_t(slot)][size_t(position - 1)],
                                node.horizontalLock != 0, node.verticalLock != 0, false};
    }
    if (const int line = LineLabelAt(x, y); line >= 0) {
        const SeriesValues& values = *GetSeriesValues(-1);
        if (line < SeriesValues::kLimitLines)
            targets.label = DragGrab{DragKind::limitLabel, limitLines_.LabelRect(line), false, false,
                                     values.limitLines[size_t(line)].labelAbove != 0};
        else
            targets.label = DragGrab{DragKind::markerLabel,
                                     timeMarkers_.LabelRect(line - SeriesValues::kLimitLines), false, false,
                                     values.timeMarkers[size_t(line - SeriesValues::kLimitLines)].labelLeft != 0};
    }
    return targets;
}

void CGraphWnd::SetLabelSide(bool otherSide)
{
    SeriesValues* values = GetSeriesValues(lastHit_.slot);
    const int line = lastHit_.line;
    if (!values || lastHit_.slot != GetActiveSlot() || line < 0) return;
    if (line < SeriesValues::kLimitLines)
        values->limitLines[size_t(line)].labelAbove = otherSide ? 1 : 0;
    else if (line < SeriesValues::kLimitLines + SeriesValues::kTimeMarkers)
        values->timeMarkers[size_t(line - SeriesValues::kLimitLines)].labelLeft = otherSide ? 1 : 0;
}

void CGraphWnd::DropText(const GraphRect& rect)
{
    SeriesValues* values = GetSeriesValues(lastHit_.slot);
    const SeriesAxis* axis = GetSeriesAxis(lastHit_.slot);
    if (!values || !axis || lastHit_.slot != GetActiveSlot() || lastHit_.text < 1 ||
        lastHit_.text > int(values->annotations.size()))
        return;
    TextAnnotation& node = values->annotations[size_t(lastHit_.text - 1)];
    const GraphRect& p = plot_.layout.plot;
    const TextDrop drop = ::DropText(rect, node.vertical != 0, p.left, p.Width(), plot_.extent.visibleStart, plot_.extent.visibleEnd);
    // A direction the text did not move in keeps its value: pixels round times and values.
    const float value =
        rect.top == lastHit_.rect.top ? node.value : ValueAtY(drop.row, lastHit_.slot) + axis->visibleMinimum;
    const int32_t time = rect.left == lastHit_.rect.left ? node.textTime : drop.time;
    if (value == node.value && time == node.textTime) return;
    node.value = value;
    node.textTime = time;
    MarkTextsChanged(lastHit_.slot);
    Redraw(redrawLabelMoved);
}

void CGraphWnd::DropLabel(const GraphRect& rect)
{
    SeriesValues* values = GetSeriesValues(lastHit_.slot);
    const int line = lastHit_.line;
    if (!values || lastHit_.slot != GetActiveSlot() || line < 0) return;
    if (line < SeriesValues::kLimitLines) {
        values->limitLines[size_t(line)].labelPosition = LimitLabelPosition(rect, plot_.layout.plot.left);
        if (line < kStoredLabelLines && rect != lastHit_.rect) GetSeries(lastHit_.slot)->Channel().limitsModified = 1;
    } else if (line < SeriesValues::kLimitLines + SeriesValues::kTimeMarkers)
        values->timeMarkers[size_t(line - SeriesValues::kLimitLines)].labelOffset =
            MarkerLabelOffset(rect, plot_.layout.plot.top);
    Redraw(redrawLabelMoved);
}
