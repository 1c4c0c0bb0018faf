#pragma once
// The text commands of a graph window's active series, without the window: adding and
// deleting texts, finding the text or line label under a point, and what dropping a dragged
// text or label changes. It keeps where each slot's texts were last drawn and what the last
// hit found; the window repaints after a change.
#include <cstdint>
#include <string>
#include <vector>

#include "graphs/window/plot/GraphRect.h"
#include "graphs/window/interaction/MouseModeController.h"

class LimitLines;
class PlotState;
class TimeMarkers;

class TextCommands {
public:
    // The line labels are the window's items; they keep where they were last drawn.
    TextCommands(PlotState& plot, const LimitLines& limitLines, const TimeMarkers& timeMarkers);

    // Adds a text to the active series at the sample at or before the time; 0 done, 255
    // refused (empty window, time outside the samples).
    int Add(const std::string& text, int32_t time, float value, int colourIndex);
    // Deletes the text at a 1-based position of the active series; false when none is there.
    bool Delete(int position);

    // Whether the window shows texts; hidden texts, like those of a masked series, are never
    // hit.
    void SetShown(bool shown) { shown_ = shown; }
    bool Shown() const { return shown_; }
    // Where the slot's texts were drawn, one per text; -1s for texts not in view.
    void SetTextRects(int slot, std::vector<GraphRect> rects);
    std::vector<GraphRect> TextRects(int slot) const;

    // The 1-based position of the active series' text under the point, 0 when none.
    int TextAt(int x, int y) const;
    // TextAt; a hit becomes the text last hit.
    int HitText(int x, int y);
    // The index of the active series' line label under the point (0 to 6 limit lines, 7 to 10
    // time markers), -1 when none.
    int LineLabelAt(int x, int y) const;
    // LineLabelAt; a hit becomes the label last hit.
    int HitLineLabel(int x, int y);
    // Where a line label (numbered as LineLabelAt numbers them) was last drawn, grown by a
    // pixel each way.
    const GraphRect& LabelRect(int line) const;
    // 1-based position of the text last hit in the active series, 0 when it is gone.
    int LastHitText() const;
    // What a press at the point grabs.
    PressTargets TargetsAt(int x, int y) const;

    // The label last hit now stands on the other side of its line, or back.
    void SetLabelSide(bool otherSide);
    // Moves the text last hit to where its drag rectangle was let go; false when it stayed.
    bool DropText(const GraphRect& rect);
    // Moves the label last hit to its drag rectangle; false when there is no label to move.
    bool DropLabel(const GraphRect& rect);

private:
    // What the last hit test found: the active slot, the text's 1-based position or the line
    // index, and the rectangle hit. Checked again at each use.
    struct LastHit {
        int slot = -1;
        int text = 0;
        int line = -1;
        GraphRect rect;
    };

    // Marks the slot's texts as changed, to be offered for saving.
    void MarkChanged(int slot);
    bool LastHitIsActive() const;

    PlotState& plot_;
    const LimitLines& limitLines_;
    const TimeMarkers& timeMarkers_;
    bool shown_ = true;
    LastHit lastHit_;
    std::vector<std::vector<GraphRect>> textRects_;
};
