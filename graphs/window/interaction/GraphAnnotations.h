#pragma once
// The text operations of a graph window that change the picture: adding and deleting the
// active series' texts and drawing them again over the picture. The text commands change the
// plot state; the picture, or only the active series' texts over it, is marked stale for the
// window showing the plot.
#include <cstdint>
#include <string>

class PlotState;
class TextCommands;

class GraphAnnotations {
public:
    // The plot and the text commands outlive the annotations.
    GraphAnnotations(PlotState& plot, TextCommands& texts);

    // Adds a text to the active series at the sample at or before the time and has the series'
    // texts drawn again; 0 done, 255 refused (empty window, time outside the samples).
    int AddTextAnnotation(const std::string& text, int32_t time, float value, int colourIndex);
    // Deletes the text at a 1-based position of the active series, marking the picture stale
    // when asked; false when none is there.
    bool DeleteTextAnnotation(int position, bool repaint);
    // Has the active series' texts drawn again over the picture, when texts are shown and the
    // series is not masked.
    void RedrawAnnotations();
    // The 3D layer the active series' texts stand in: one per unmasked shown series before it.
    int ActiveTextDepth() const;

private:
    PlotState& plot_;
    TextCommands& texts_;
};
