#pragma once
// The mouse modes of a graph window: armed and dragging zooms, the text tool, text and label
// drags. The controller turns button presses, moves and releases at plot pixels into the
// window's operations (zoom to a band, move a text, open the menu) through the host the window
// hands it, and says which cursor the mode shows. It keeps the mode, the remembered zoom mode,
// the rubber band and the drag rectangle.
#include <optional>

#include "graphs/window/GraphRect.h"
#include "graphs/window/TextDragTracker.h"
#include "graphs/window/ZoomBand.h"

enum MouseMode : int {
    mouseIdle = 0,
    mouseZoomXYArmed = 1,
    mouseZoomXYDragging = 2,
    mouseTextTool = 3,
    mouseTextDragging = 4,
    mouseZoomXArmed = 5,
    mouseZoomXDragging = 6,
    mouseLabelDragging = 7,
    mouseZoomYArmed = 8,
    mouseZoomYDragging = 9,
    mouseRangeArmed = 10,
    mouseRangeDragging = 11,
};
bool IsArmedZoomMode(int mode);
// The modes that show a band or drag rectangle on the window.
bool IsDraggingMode(int mode);

// The cursors a window shows over its plot; the first seven are the window's mode cursors.
enum class ModeCursor : int {
    zoomXYArmed,
    zoomXYDragging,
    zoomXArmed,
    zoomXDragging,
    zoomYArmed,
    zoomYDragging,
    textTool,
    cross,
    arrow,
};
constexpr int kModeCursorCount = 7;

// What the controller asks of its window.
class IMouseModeHost {
public:
    virtual ~IMouseModeHost() = default;
    // The plot rectangle; its edges count as inside.
    virtual GraphRect PlotRect() const = 0;
    virtual bool IsInteractive() = 0;
    virtual bool HasSeries() const = 0;
    // A text of the active series under the point, when texts are shown; it becomes the text
    // last hit.
    virtual std::optional<DragGrab> GrabText(int x, int y) = 0;
    // A limit-line or time-marker label of the active series under the point.
    virtual std::optional<DragGrab> GrabLineLabel(int x, int y) = 0;
    virtual void EraseCursorLine() = 0;
    // Draws a band or drag rectangle in XOR over the plot; drawing it again removes it.
    virtual void XorRect(const GraphRect& rect) = 0;
    // The cursor read-out of the pointer.
    virtual void ReportPointer(int x, int y) = 0;
    // The cursor line follows the pointer, when it is on and shown.
    virtual void MoveCursorLine(int x) = 0;
    // keepY: an X band, which keeps the visible Y range.
    virtual void ZoomToBand(const GraphRect& band, bool keepY) = 0;
    virtual void TextToolClick(int x, int y) = 0;
    // The dragged label crossed its line; otherSide: above a limit line, left of a marker.
    virtual void SetLabelSide(bool otherSide) = 0;
    virtual void DropText(const GraphRect& rect) = 0;
    virtual void DropLabel(const GraphRect& rect) = 0;
    // Opens the right-button menu; the item chosen waits until RunChosenPopupItem.
    virtual void OpenPopupMenu(int x, int y) = 0;
    virtual void RunChosenPopupItem() = 0;
    // A left click outside the plot.
    virtual void ClickOutsidePlot(int x, int y) = 0;
    virtual void ShowCursor(ModeCursor cursor) = 0;
};

class CMouseModeController {
public:
    explicit CMouseModeController(IMouseModeHost& host) : host_(host) {}

    int Mode() const { return mode_; }
    void SetMode(int mode) { mode_ = mode; }
    // The mode, or the remembered zoom mode while no zoom is armed.
    int EffectiveMode() const;
    // Removes a band or drag rectangle on the window and leaves every mode.
    void Cancel();
    // Arms a remembered zoom again once a drag is over (nothing in an empty window) and shows
    // the armed or the plain cursor.
    void RestoreCursor();
    // A zoom command: arms the zoom, or leaves it when it is already armed or dragging.
    void ToggleZoom(int armed, int dragging);

    void LeftButtonDown(int x, int y);
    void LeftButtonUp(int x, int y);
    void MouseMove(int x, int y);
    void RightButtonDown(int x, int y);

    const CZoomBand& Band() const { return band_; }
    const CTextDragTracker& Drag() const { return drag_; }

private:
    bool Inside(int x, int y) const;
    void ShowPlotCursor();
    void BeginDrag(const DragGrab& grab, int mode, int x, int y);
    void BeginBand(BandKind kind, int mode, int x, int y);
    // The band or drag rectangle the mode shows.
    const GraphRect& ShownRect() const;
    void ReleaseBand();

    IMouseModeHost& host_;
    int mode_ = mouseIdle;
    int remembered_ = mouseIdle;
    CZoomBand band_;
    CTextDragTracker drag_;
};
