#pragma once
// The mouse modes of a graph window: armed and dragging zooms, the text tool, text and label
// drags. The controller turns button presses, moves and releases at plot pixels into the list
// of things the window does (draw a band, zoom to it, move a text, open the menu, show a
// cursor), in order. It keeps the mode, the remembered zoom mode, the rubber band and the drag
// rectangle, and calls nothing of the window.
#include <cstdint>
#include <optional>
#include <vector>

#include "graphs/window/interaction/GraphPopupMenu.h"
#include "graphs/window/plot/GraphRect.h"
#include "graphs/window/interaction/TextDragTracker.h"
#include "graphs/window/interaction/ZoomBand.h"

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

// The window as an event finds it.
struct MouseContext {
    // The plot rectangle; its edges count as inside.
    GraphRect plot;
    bool interactive = true;
    bool hasSeries = false;
};

// What lies under a press: a text of the active series (while texts are shown) and a line
// label of it.
struct PressTargets {
    std::optional<DragGrab> text;
    std::optional<DragGrab> label;
};

// One thing the window does for an event.
struct MouseAction {
    enum Kind {
        eraseCursorLine,
        xorRect,             // rect: drawn in XOR over the plot; drawing it again removes it
        reportPointer,       // x, y: the cursor read-out
        moveCursorLine,      // x: when the cursor line is on and shown
        zoomToBand,          // rect; flag: an X band, which keeps the visible Y range
        textToolClick,       // x, y
        grabText,            // x, y: the text under the point becomes the text last hit
        grabLineLabel,       // x, y: likewise the line label
        setLabelSide,        // flag: the dragged label now stands above its line or left of it
        dropText,            // rect
        dropLabel,           // rect
        openPopupMenu,       // x, y; mode: the mode the click found
        runChosenPopupItem,  // the item chosen in the menu, once the mode is left
        clickOutsidePlot,    // x, y
        showCursor,          // cursor
    };
    Kind kind;
    GraphRect rect{};
    int x = 0;
    int y = 0;
    bool flag = false;
    int mode = mouseIdle;
    ModeCursor cursor = ModeCursor::arrow;
};
using MouseActions = std::vector<MouseAction>;

class CMouseModeController {
public:
    int Mode() const { return mode_; }
    void SetMode(int mode) { mode_ = mode; }
    // The mode, or the remembered zoom mode while no zoom is armed.
    int EffectiveMode() const;
    // Removes a band or drag rectangle from the window and leaves every mode.
    MouseActions Cancel();
    // Arms a remembered zoom again once a drag is over (in an empty window forgets it) and
    // shows the armed or the plain cursor.
    MouseActions RestoreCursor(bool hasSeries);
    // A zoom command: arms the zoom, or leaves it when it is already armed or dragging.
    MouseActions ToggleZoom(int armed, int dragging);

    MouseActions LeftButtonDown(int x, int y, const MouseContext& context, const PressTargets& targets);
    MouseActions LeftButtonUp(int x, int y, const MouseContext& context);
    MouseActions MouseMove(int x, int y, const MouseContext& context);
    MouseActions RightButtonDown(int x, int y, const MouseContext& context);

    // The pop-up menu opened at a click whose X is `time`; no item is chosen yet.
    void BeginPopup(int32_t time);
    int32_t PopupTime() const { return popupTime_; }
    // The item chosen in the open menu waits here until the right-button handling is over.
    void ChoosePopupItem(const PopupItem& item) { chosenPopupItem_ = item; }
    std::optional<PopupItem> TakeChosenPopupItem();

    const CZoomBand& Band() const { return band_; }
    const CTextDragTracker& Drag() const { return drag_; }

private:
    void CancelInto(MouseActions& out);
    void RestoreCursorInto(bool hasSeries, MouseActions& out);
    void MoveInto(int x, int y, const MouseContext& context, MouseActions& out);
    void ShowPlotCursor(MouseActions& out) const;
    void BeginDrag(const DragGrab& grab, MouseAction::Kind grabbed, int mode, int x, int y, MouseActions& out);
    void BeginBand(BandKind kind, int mode, int x, int y, const GraphRect& plot, MouseActions& out);
    // The band or drag rectangle the mode shows.
    const GraphRect& ShownRect() const;

    int mode_ = mouseIdle;
    int remembered_ = mouseIdle;
    CZoomBand band_;
    CTextDragTracker drag_;
    int32_t popupTime_ = 0;
    std::optional<PopupItem> chosenPopupItem_;
};
