#pragma once
// The mouse cursors of the pane graph window's modes, drawn in code: a lens for each armed
// zoom, the stretch marks of each zoom drag and the text tool's beam.
#include <QCursor>
#include <QPixmap>
#include <QPoint>

enum class PaneCursor : int {
    zoomXYArmed,
    zoomXYDragging,
    zoomXArmed,
    zoomXDragging,
    zoomYArmed,
    zoomYDragging,
    textTool,
};
constexpr int kPaneCursorCount = 7;

constexpr int kPaneCursorSize = 32;

// The cursor's picture: black strokes with a white edge on a transparent ground.
QPixmap PaneCursorPixmap(PaneCursor cursor);
// The pixel the cursor points with: the lens' centre, the centre of the stretch marks, the
// beam's middle.
QPoint PaneCursorHotSpot(PaneCursor cursor);
QCursor MakePaneCursor(PaneCursor cursor);
