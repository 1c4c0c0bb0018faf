#pragma once
// The mouse cursors of the pane graph window's modes, drawn in code: a lens for each armed
// zoom, the stretch marks of each zoom drag and the text tool's beam.
#include <QCursor>
#include <QPixmap>
#include <QPoint>

#include "graphs/window/interaction/MouseModeController.h"

constexpr int kPaneCursorSize = 32;

// The picture of one of the window's seven mode cursors: black strokes with a white edge on a
// transparent ground.
QPixmap PaneCursorPixmap(ModeCursor cursor);
// The pixel the cursor points with: the lens' centre, the centre of the stretch marks, the
// beam's middle.
QPoint PaneCursorHotSpot(ModeCursor cursor);
QCursor MakePaneCursor(ModeCursor cursor);
