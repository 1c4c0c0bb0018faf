/*
 * Works on the active series' texts and line labels through the plot state, with no window. Hit
 * tests record what they found in lastHit_, and each later command checks that record again
 * against the active slot and the text count. The series or its texts may change between a press
 * and its release. Text rectangles come from the window per slot after each draw, and label
 * rectangles come from the limit line and time marker items. Each text change marks the series'
 * channel for saving.
 */
#include "graphs/window/interaction/TextCommands.h"

#include <algorithm>
#include <utility>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/items/LimitLines.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/TextPlacement.h"
#include "graphs/window/items/TimeMarkers.h"
#include "graphs/window/plot/ZoomMath.h"

namespace {

// The test is half-open, so the right and bottom edges are outside. A rectangle of -1s holds no
// point, so texts out of view are never hit.
bool Holds(const GraphRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The limit lines whose labels the annotation file keeps (upper and lower).
constexpr int kStoredLabelLines = 2;

}  // namespace

TextCommands::TextCommands(PlotState& plot, const LimitLines& limitLines, const TimeMarkers& timeMarkers)
    : plot_(plot), limitLines_(limitLines), timeMarkers_(timeMarkers)
{
}

void TextCommands::MarkChanged(int slot)
{
    if (CGraphSeries* series = plot_.GetSeries(slot)) series->Channel().annotationsModified = 1;
}

int TextCommands::Add(const std::string& text, int32_t time, float value, int colourIndex)
{
    CGraphSeries* series = plot_.GetSeries(-1);
    int32_t snapped = 0;
    // The snapped time becomes both the sample time and the text time, so a new text starts on its
    // sample.
    if (!series || !SnapAnnotationTime(series->Values(), plot_.xAxisMode, time, snapped)) return 255;
    TextAnnotation node;
    node.text = text;
    node.sampleTime = snapped;
    node.textTime = snapped;
    node.value = value;
    node.colourIndex = colourIndex;
    node.marker = 1;
    series->Values().InsertAnnotation(std::move(node));
    MarkChanged(-1);
    return 0;
}

bool TextCommands::Delete(int position)
{
    CGraphSeries* series = plot_.GetSeries(-1);
    if (!series || position < 1 || position > int(series->Values().annotations.size())) return false;
    auto& annotations = series->Values().annotations;
    annotations.erase(annotations.begin() + (position - 1));
    MarkChanged(-1);
    // Positions after the deleted one shift down, so the last hit no longer names the same text.
    // With three texts, deleting the second makes the third the second.
    lastHit_.text = 0;
    return true;
}

void TextCommands::SetTextRects(int slot, std::vector<GraphRect> rects)
{
    if (slot < 0) return;
    // The list grows to fit the slot, and the slots between stay empty. Storing slot 3 into an
    // empty list gives four lists, the first three empty.
    if (textRects_.size() <= size_t(slot)) textRects_.resize(size_t(slot) + 1);
    textRects_[size_t(slot)] = std::move(rects);
}

std::vector<GraphRect> TextCommands::TextRects(int slot) const
{
    if (slot < 0 || slot >= int(textRects_.size())) return {};
    return textRects_[size_t(slot)];
}

int TextCommands::TextAt(int x, int y) const
{
    const int slot = plot_.ActiveSlot();
    const SeriesAxis* axis = plot_.GetSeriesAxis(slot);
    if (!axis || !shown_ || axis->masked || slot >= int(textRects_.size())) return 0;
    const std::vector<GraphRect>& rects = textRects_[size_t(slot)];
    // The shorter count bounds the search, so rectangles left from deleted texts and texts not yet
    // drawn are skipped. Where rectangles overlap, the lower position wins.
    const size_t n = std::min(rects.size(), plot_.GetSeries(slot)->Values().annotations.size());
    for (size_t i = 0; i < n; ++i)
        if (Holds(rects[i], x, y)) return int(i) + 1;
    return 0;
}

int TextCommands::HitText(int x, int y)
{
    const int position = TextAt(x, y);
    if (position > 0) {
        const int slot = plot_.ActiveSlot();
        lastHit_ = {slot, position, -1, textRects_[size_t(slot)][size_t(position - 1)]};
    }
    return position;
}

int TextCommands::LineLabelAt(int x, int y) const
{
    const CGraphSeries* series = plot_.GetSeries(-1);
    if (!series) return -1;
    int hit = limitLines_.HitTest(series->Values(), x, y);
    // A time marker hit wins over a limit line hit; marker m is numbered kLimitLines + m.
    if (const int marker = timeMarkers_.HitTest(series->Values(), x, y); marker >= 0)
        hit = SeriesValues::kLimitLines + marker;
    return hit;
}

const GraphRect& TextCommands::LabelRect(int line) const
{
    return line < SeriesValues::kLimitLines ? limitLines_.LabelRect(line)
                                            : timeMarkers_.LabelRect(line - SeriesValues::kLimitLines);
}

int TextCommands::HitLineLabel(int x, int y)
{
    const int hit = LineLabelAt(x, y);
    if (hit < 0) return -1;
    // Text 0 marks the hit as a label, not a text.
    lastHit_ = {plot_.ActiveSlot(), 0, hit, LabelRect(hit)};
    return hit;
}

// The active slot may change between press and release; a hit of another slot or of a removed
// series does nothing.
bool TextCommands::LastHitIsActive() const { return plot_.GetSeries(lastHit_.slot) && lastHit_.slot == plot_.ActiveSlot(); }

int TextCommands::LastHitText() const
{
    const CGraphSeries* series = plot_.GetSeries(-1);
    // This also gives 0 when texts were deleted down past the recorded position.
    if (!series || lastHit_.slot != plot_.ActiveSlot() || lastHit_.text > int(series->Values().annotations.size()))
        return 0;
    return lastHit_.text;
}

PressTargets TextCommands::TargetsAt(int x, int y) const
{
    PressTargets targets;
    if (const int position = TextAt(x, y); position > 0) {
        const int slot = plot_.ActiveSlot();
        const TextAnnotation& node = plot_.GetSeries(slot)->Values().annotations[size_t(position - 1)];
        // The locks decide which directions a text may move. Labels carry the side they stand on
        // instead.
        targets.text = DragGrab{DragKind::text, textRects_[size_t(slot)][size_t(position - 1)],
                                node.horizontalLock != 0, node.verticalLock != 0, false};
    }
    if (const int line = LineLabelAt(x, y); line >= 0) {
        const SeriesValues& values = plot_.GetSeries(-1)->Values();
        if (line < SeriesValues::kLimitLines)
            targets.label = DragGrab{DragKind::limitLabel, LabelRect(line), false, false,
                                     values.limitLines[size_t(line)].labelAbove != 0};
        else
            targets.label = DragGrab{DragKind::markerLabel, LabelRect(line), false, false,
                                     values.timeMarkers[size_t(line - SeriesValues::kLimitLines)].labelLeft != 0};
    }
    return targets;
}

void TextCommands::SetLabelSide(bool otherSide)
{
    const int line = lastHit_.line;
    if (!LastHitIsActive() || line < 0) return;
    SeriesValues& values = plot_.GetSeries(lastHit_.slot)->Values();
    // Indices beyond the time markers change nothing.
    if (line < SeriesValues::kLimitLines)
        values.limitLines[size_t(line)].labelAbove = otherSide ? 1 : 0;
    else if (line < SeriesValues::kLimitLines + SeriesValues::kTimeMarkers)
        values.timeMarkers[size_t(line - SeriesValues::kLimitLines)].labelLeft = otherSide ? 1 : 0;
}

bool TextCommands::DropText(const GraphRect& rect)
{
    if (!LastHitIsActive() || lastHit_.text < 1) return false;
    SeriesValues& values = plot_.GetSeries(lastHit_.slot)->Values();
    if (lastHit_.text > int(values.annotations.size())) return false;
    const SeriesAxis& axis = *plot_.GetSeriesAxis(lastHit_.slot);
    TextAnnotation& node = values.annotations[size_t(lastHit_.text - 1)];
    const GraphRect& p = plot_.layout.plot;
    const TextDrop drop = ::DropText(rect, node.vertical != 0, p.left, p.Width(), plot_.extent.visibleStart,
                                     plot_.extent.visibleEnd);
    // A direction the text did not move in keeps its value: pixels round times and values.
    const float value = rect.top == lastHit_.rect.top
                            ? node.value
                            : ValueAtY(drop.row, p.top, p.bottom, axis.visibleMinimum, axis.visibleMaximum) +
                                  axis.visibleMinimum;
    // Only textTime moves; sampleTime keeps the text tied to its sample.
    const int32_t time = rect.left == lastHit_.rect.left ? node.textTime : drop.time;
    // Nothing is marked changed when the drop lands where the text already was.
    if (value == node.value && time == node.textTime) return false;
    node.value = value;
    node.textTime = time;
    MarkChanged(lastHit_.slot);
    return true;
}

bool TextCommands::DropLabel(const GraphRect& rect)
{
    const int line = lastHit_.line;
    if (!LastHitIsActive() || line < 0) return false;
    CGraphSeries& series = *plot_.GetSeries(lastHit_.slot);
    SeriesValues& values = series.Values();
    if (line < SeriesValues::kLimitLines) {
        values.limitLines[size_t(line)].labelPosition = LimitLabelPosition(rect, plot_.layout.plot.left);
        // Only the stored label lines mark the limits changed, and only when the label moved from
        // where it was grabbed. Time marker offsets mark nothing.
        if (line < kStoredLabelLines && rect != lastHit_.rect) series.Channel().limitsModified = 1;
    } else if (line < SeriesValues::kLimitLines + SeriesValues::kTimeMarkers)
        values.timeMarkers[size_t(line - SeriesValues::kLimitLines)].labelOffset =
            MarkerLabelOffset(rect, plot_.layout.plot.top);
    return true;
}
