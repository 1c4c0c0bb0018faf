#pragma once
// The text operations of a graph window that repaint: adding and deleting the active series'
// texts and drawing them again over the picture. The text commands change the plot state; the
// window repaints, or draws a series' texts over its backing image.
#include <cstdint>
#include <string>

class PlotState;
class TextCommands;

// What a text change asks of the window that shows the plot.
class IAnnotatedWindow {
public:
    virtual ~IAnnotatedWindow() = default;

    // Takes the cursor line away and repaints the whole client area for the reason.
    virtual void Redraw(int reason) = 0;
    // Draws the slot's texts in its 3D layer (depth) over the backing image, clipped to the
    // plot; nothing while a paint is under way or before the first.
    virtual void PaintTexts(int slot, int depth) = 0;
};

class GraphAnnotations {
public:
    // The plot, the text commands and the window outlive the annotations.
    GraphAnnotations(const PlotState& plot, TextCommands& texts, IAnnotatedWindow& window);

    // Adds a text to the active series at the sample at or before the time and draws the
    // series' texts again; 0 done, 255 refused (empty window, time outside the samples).
    int AddTextAnnotation(const std::string& text, int32_t time, float value, int colourIndex);
    // Deletes the text at a 1-based position of the active series, repainting when asked;
    // false when none is there.
    bool DeleteTextAnnotation(int position, bool repaint);
    // Draws the active series' texts again over the picture, when texts are shown and the
    // series is not masked.
    void RedrawAnnotations();

private:
    const PlotState& plot_;
    TextCommands& texts_;
    IAnnotatedWindow& window_;
};
