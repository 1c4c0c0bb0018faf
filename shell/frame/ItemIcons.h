#pragma once
// The program's own pictures, drawn in code so that none can be missing: the item-kind
// icons by icon resource id, the toolbar buttons by command id, the menu bitmaps by bitmap
// resource id and the window icons.
#include <QIcon>
#include <QPixmap>

// A 16 x 16 icon of an icon resource id; 168 and unknown ids give the plain item picture.
QPixmap PaintItemIcon(int resourceId);
// A 24 x 20 toolbar button picture; a null pixmap for a command without one.
QPixmap PaintCommandIcon(int commandId);
// A 16 x 16 menu bitmap.
QPixmap PaintMenuBitmap(int bitmapId);
// A menu item's icon of a menu bitmap, painted when a menu or button first shows it;
// `checkedBitmapId`, when not 0, is the item's picture while it is checked.
QIcon MenuBitmapIcon(int bitmapId, int checkedBitmapId = 0);
// The main window's icon (128) and a graph window's icon (328).
QIcon PaintAppIcon(int resourceId);
// The palette colour of index 0 to 15; light grey for any other.
QColor PaletteColour(int index);
