/*
 * Draws every picture with QPainter onto transparent pixmaps. PaintItemIcon sorts an icon resource
 * id into a plain slot, a growing-file slot, a sample status, the unknown picture for 168, or
 * otherwise a shape and colour generated from the id itself. PaintCommandIcon looks a command up
 * in a fixed table of draw functions and paints on a 24 x 20 canvas. PaintMenuBitmap either scales
 * one of those command pictures down to 16 x 16 or draws its own window-arrangement shapes.
 * MenuBitmapIcon hands that painting to PaintedOnFirstUse. Beyond function-local constant tables,
 * no state is kept between calls.
 */
#include "shell/frame/ItemIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <map>

#include "shell/frame/CommandIds.h"
#include "shell/frame/PaintedIcon.h"

namespace {

// Icon resources of the slot pictures, in colour order: plain, and watching a growing file.
constexpr int kSlotIconFirst = 229;
// The position in this list is the palette colour, so id 340 at position 2 draws a slot in colour
// 2 with the growing arrow.
constexpr int kGrowingSlotIcons[16] = {335, 336, 340, 330, 332, 331, 338, 339, 337, 341, 343, 342, 345, 344, 334, 333};
// Sample-status pictures: missing, bad, highlighted, beyond a limit, edited, unloaded.
constexpr int kStatusIcons[6] = {354, 353, 356, 357, 358, 362};

// A new QPixmap holds undefined contents, so it is filled transparent and only the drawn shapes
// show.
QPixmap Blank(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void DrawSlot(QPainter& p, int colour, bool growing)
{
    p.setPen(Qt::black);
    p.setBrush(PaletteColour(colour));
    p.drawRect(2, 2, 11, 11);
    if (growing) {
        // The arrow is black on light fills and white on dark ones. For example, yellow (255, 255,
        // 0) has a grey level of 215, which is above 128, so its arrow is black.
        p.setPen(QPen(qGray(PaletteColour(colour).rgb()) > 128 ? Qt::black : Qt::white, 2));
        // The shaft runs up and to the right to (11, 4); the two short strokes from that corner
        // form the arrow head.
        p.drawLine(5, 10, 11, 4);
        p.drawLine(8, 4, 11, 4);
        p.drawLine(11, 4, 11, 7);
    }
}

void DrawStatus(QPainter& p, int kind)
{
    static const QColor colours[6] = {QColor(128, 128, 128), QColor(255, 0, 0), QColor(255, 255, 0),
                                      QColor(255, 128, 0), QColor(0, 128, 255), QColor(192, 192, 192)};
    p.setPen(Qt::black);
    // kind indexes the six colours, so it must be 0 to 5; PaintItemIcon only passes its loop
    // index. Only kind 1 also gets a white cross.
    p.setBrush(colours[kind]);
    p.drawEllipse(2, 2, 11, 11);
    if (kind == 1) {
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(5, 5, 10, 10);
        p.drawLine(10, 5, 5, 10);
    }
}

// Item kinds (logger types, sites, zones, files and the like): a shape and colour of their own.
void DrawKind(QPainter& p, int resourceId)
{
    // The hue steps 47 degrees per id, so neighbouring ids differ visibly. For example, id 176
    // gives 176 * 47 = 8272, and 8272 mod 360 = 352. Since 176 mod 4 is 0 it is drawn as a
    // rectangle, and since (176 / 4) mod 2 is 0 it gets only the horizontal dash.
    const QColor colour = QColor::fromHsv((resourceId * 47) % 360, 170, 210);
    p.setPen(colour.darker(180));
    p.setBrush(colour);
    switch (resourceId % 4) {
    case 0: p.drawRect(2, 3, 11, 9); break;
    case 1: p.drawEllipse(2, 2, 11, 11); break;
    case 2: p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(14, 8), QPoint(8, 14), QPoint(1, 8)})); break;
    default: p.drawPolygon(QPolygon({QPoint(8, 2), QPoint(14, 13), QPoint(1, 13)})); break;
    }
    p.setPen(Qt::black);
    p.drawLine(5, 8, 10, 8);
    // Every other group of four ids adds a vertical stroke, turning the dash into a plus.
    if ((resourceId / 4) % 2) p.drawLine(7, 5, 7, 11);
}

void DrawUnknown(QPainter& p)
{
    p.setPen(QColor(96, 96, 96));
    p.setBrush(QColor(224, 224, 224));
    p.drawRect(2, 2, 11, 11);
    p.drawText(QRect(2, 2, 12, 12), Qt::AlignCenter, QStringLiteral("?"));
}

void DrawPage(QPainter& p, const QRect& r)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // The top edge stops 3 pixels short of the right side and cuts diagonally down, giving the
    // page a folded corner.
    p.drawPolygon(QPolygon({r.topLeft(), QPoint(r.right() - 3, r.top()), QPoint(r.right(), r.top() + 3), r.bottomRight(),
                            r.bottomLeft()}));
}

void DrawMagnifier(QPainter& p, int x, int y)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(x, y, 8, 8);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(x + 7, y + 7, x + 11, y + 11);
}

void DrawArrow(QPainter& p, QPoint from, QPoint to, const QColor& colour)
{
    p.setPen(QPen(colour, 2));
    p.drawLine(from, to);
    // This is the unit direction from the start to the tip. The max with 1 keeps a zero-length
    // arrow from dividing by zero; the direction is then (0, 0) and the head collapses to a point.
    const QPointF d = QPointF(to - from) / std::max(1.0, std::hypot(double(to.x() - from.x()), double(to.y() - from.y())));
    // Perpendicular to the direction; it spreads the base of the head sideways.
    const QPointF n(-d.y(), d.x());
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    // The head's tip sits 2 pixels past `to`, and its base is 3 pixels back and 6 pixels wide.
    p.drawPolygon(QPolygonF({QPointF(to) + d * 2, QPointF(to) - d * 3 + n * 3, QPointF(to) - d * 3 - n * 3}));
}

void DrawWave(QPainter& p, int y, const QColor& colour)
{
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath path(QPointF(3, y));
    // One full S-shaped swing from x 3 to 15, then a smaller hump up to x 21.
    path.cubicTo(7, y - 5, 11, y + 5, 15, y);
    path.cubicTo(17, y - 3, 19, y - 3, 21, y);
    p.drawPath(path);
}

void DrawTextGlyph(QPainter& p, const QRect& r, const QString& text, const QColor& colour)
{
    QFont font = p.font();
    font.setBold(true);
    // A fixed pixel size keeps the glyph the same on any screen; the painter keeps this font
    // afterwards.
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// The same size as the canvas that PaintCommandIcon paints on, so centred glyphs land in the
// middle of the button.
constexpr QRect kButtonRect(0, 0, 24, 20);

void DrawNewPage(QPainter& p) { DrawPage(p, QRect(6, 2, 11, 15)); }

void DrawOpenFolder(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(240, 200, 80));
    p.drawPolygon(QPolygon({QPoint(3, 5), QPoint(8, 5), QPoint(10, 7), QPoint(20, 7), QPoint(20, 16), QPoint(3, 16)}));
}

void DrawDisk(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(60, 80, 160));
    p.drawRect(4, 2, 15, 15);
    p.setBrush(Qt::white);
    p.drawRect(7, 3, 9, 5);
}

void DrawPrinter(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(7, 2, 10, 6);
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(3, 8, 18, 7);
    p.setBrush(Qt::white);
    p.drawRect(7, 13, 10, 5);
}

// A logger whose body reaches from `bodyTop` to the bottom, with an arrow to or from it.
void DrawLoggerArrow(QPainter& p, int bodyTop, QPoint from, QPoint to, const QColor& colour)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(120, 160, 120));
    // The body runs from bodyTop down to y 18. Download uses 12, giving a 6-pixel body with the
    // arrow pointing down into it; configure uses 10 with the arrow pointing up and away.
    p.drawRect(5, bodyTop, 14, 18 - bodyTop);
    DrawArrow(p, from, to, colour);
}

void DrawDownload(QPainter& p) { DrawLoggerArrow(p, 12, QPoint(12, 1), QPoint(12, 10), QColor(0, 100, 0)); }

void DrawConfigureLogger(QPainter& p) { DrawLoggerArrow(p, 10, QPoint(12, 9), QPoint(12, 1), QColor(0, 0, 160)); }

void DrawCog(QPainter& p)
{
    p.setPen(QPen(QColor(80, 80, 80), 3));
    for (int a = 0; a < 8; ++a) {
        // Eight spokes, 45 degrees apart, from radius 4 to 8 around (12, 10) form the teeth. The
        // hub drawn next covers their inner ends.
        const double r = a * 3.14159265 / 4;
        p.drawLine(QPointF(12 + 4 * std::cos(r), 10 + 4 * std::sin(r)), QPointF(12 + 8 * std::cos(r), 10 + 8 * std::sin(r)));
    }
    p.setPen(Qt::black);
    p.setBrush(QColor(160, 160, 160));
    p.drawEllipse(QPointF(12, 10), 5, 5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 10), 2, 2);
}

void DrawHelp(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 200));
    p.drawEllipse(4, 1, 16, 17);
    DrawTextGlyph(p, kButtonRect, QStringLiteral("?"), QColor(0, 0, 160));
}

void DrawCross(QPainter& p)
{
    p.setPen(QPen(QColor(200, 0, 0), 3));
    p.drawLine(6, 4, 18, 16);
    p.drawLine(18, 4, 6, 16);
}

void DrawNextGraph(QPainter& p)
{
    DrawWave(p, 7, QColor(0, 0, 200));
    DrawArrow(p, QPoint(5, 15), QPoint(19, 15), QColor(0, 0, 0));
}

void DrawTable(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(3, 3, 18, 14);
    // Row lines at y 7, 11 and 15.
    for (int y = 7; y < 17; y += 4) p.drawLine(3, y, 21, y);
    p.drawLine(9, 3, 9, 17);
}

void DrawZoomRegion(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(3, 3, 18, 14);
    p.setBrush(QColor(120, 170, 255));
    p.drawRect(10, 3, 6, 14);
}

void DrawZoomX(QPainter& p)
{
    DrawMagnifier(p, 2, 2);
    DrawArrow(p, QPoint(12, 16), QPoint(22, 16), QColor(0, 0, 160));
}

void DrawZoomY(QPainter& p)
{
    DrawMagnifier(p, 2, 2);
    DrawArrow(p, QPoint(19, 18), QPoint(19, 6), QColor(0, 0, 160));
}

void DrawZoomXY(QPainter& p)
{
    DrawMagnifier(p, 2, 2);
    DrawArrow(p, QPoint(12, 17), QPoint(21, 8), QColor(0, 0, 160));
}

void DrawZoomOut(QPainter& p)
{
    DrawMagnifier(p, 5, 3);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(7, 7, 11, 7);
}

void DrawZoomFull(QPainter& p)
{
    DrawMagnifier(p, 5, 3);
    p.setPen(Qt::black);
    // Three dots, at x 15, 18 and 21, under the magnifier.
    for (int x = 15; x < 23; x += 3) p.drawPoint(x, 17);
}

void DrawTextTool(QPainter& p) { DrawTextGlyph(p, kButtonRect, QStringLiteral("A"), Qt::black); }

void DrawExport(QPainter& p)
{
    DrawPage(p, QRect(3, 2, 11, 15));
    DrawArrow(p, QPoint(9, 10), QPoint(21, 10), QColor(0, 128, 0));
}

void DrawFlowToVolume(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(80, 150, 255));
    p.drawPolygon(QPolygon({QPoint(6, 6), QPoint(18, 6), QPoint(16, 18), QPoint(8, 18)}));
    DrawArrow(p, QPoint(12, 0), QPoint(12, 8), QColor(0, 0, 160));
}

void DrawOverlay(QPainter& p)
{
    DrawWave(p, 7, QColor(200, 0, 0));
    DrawWave(p, 11, QColor(0, 128, 0));
    DrawWave(p, 15, QColor(0, 0, 200));
}

void DrawMerge(QPainter& p)
{
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(3, 4, 12, 10);
    p.setPen(QPen(QColor(0, 0, 200), 2));
    p.drawLine(3, 16, 12, 10);
    p.setPen(QPen(QColor(128, 0, 128), 2));
    p.drawLine(12, 10, 21, 10);
}

void DrawDerive(QPainter& p) { DrawTextGlyph(p, kButtonRect, QStringLiteral("fx"), QColor(128, 0, 128)); }

struct CommandPicture {
    int commandId;
    void (*draw)(QPainter&);
};

// The commands that have a button picture; every other command has none.
constexpr CommandPicture kCommandPictures[] = {
    {cmd::kFileNew, DrawNewPage},
    {cmd::kNewWindow, DrawNewPage},
    {cmd::kOpenDataFile, DrawOpenFolder},
    {cmd::kOpenDataFileButton, DrawOpenFolder},
    {cmd::kSaveGraph, DrawDisk},
    {cmd::kPrint, DrawPrinter},
    {cmd::kDownloadWizard, DrawDownload},
    {cmd::kDownloadWizardButton, DrawDownload},
    {cmd::kConfigureLoggerWizard, DrawConfigureLogger},
    {cmd::kConfigureLoggerButton, DrawConfigureLogger},
    {cmd::kConfiguration, DrawCog},
    {cmd::kConfigurationButton, DrawCog},
    {cmd::kHelpButton, DrawHelp},
    {cmd::kHelpTopics, DrawHelp},
    {cmd::kRemoveGraphButton, DrawCross},
    {cmd::kNextGraph, DrawNextGraph},
    {cmd::kTablePosition, DrawTable},
    {cmd::kZoomRegionButton, DrawZoomRegion},
    {cmd::kZoomXButton, DrawZoomX},
    {cmd::kZoomX, DrawZoomX},
    {cmd::kZoomYButton, DrawZoomY},
    {cmd::kZoomY, DrawZoomY},
    {cmd::kZoomXYButton, DrawZoomXY},
    {cmd::kZoomXY, DrawZoomXY},
    {cmd::kZoomOutButton, DrawZoomOut},
    {cmd::kZoomFullButton, DrawZoomFull},
    {cmd::kTextTool, DrawTextTool},
    {cmd::kExportButton, DrawExport},
    {cmd::kExportData, DrawExport},
    {cmd::kFlowToVolumeButton, DrawFlowToVolume},
    {cmd::kOverlayButton, DrawOverlay},
    {cmd::kMergeButton, DrawMerge},
    {cmd::kDeriveButton, DrawDerive},
    {cmd::kDeriveGraph, DrawDerive},
};

// A linear search where the first match wins. Several commands share one draw function, and any
// command not listed gets no picture.
const CommandPicture* FindCommandPicture(int commandId)
{
    for (const CommandPicture& picture : kCommandPictures)
        if (picture.commandId == commandId) return &picture;
    return nullptr;
}

}  // namespace

QColor PaletteColour(int index)
{
    static const QColor palette[16] = {
        QColor(0, 0, 0),     QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
        QColor(128, 0, 0),   QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255), QColor(0, 255, 0),   QColor(0, 255, 255),
        QColor(255, 0, 0),   QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255),
    };
    // Any index outside 0 to 15 gets the same light grey that DrawUnknown fills with.
    return index >= 0 && index < 16 ? palette[index] : QColor(224, 224, 224);
}

QPixmap PaintItemIcon(int resourceId)
{
    QPixmap pixmap = Blank(16, 16);
    QPainter p(&pixmap);
    // The checks run in this order: plain slot ids 229 to 244, then the growing-slot list, then
    // the status list, then 168. Any other id falls through to a generated kind shape.
    if (resourceId >= kSlotIconFirst && resourceId < kSlotIconFirst + 16) {
        DrawSlot(p, resourceId - kSlotIconFirst, false);
        return pixmap;
    }
    for (int colour = 0; colour < 16; ++colour) {
        if (kGrowingSlotIcons[colour] == resourceId) {
            DrawSlot(p, colour, true);
            return pixmap;
        }
    }
    for (int kind = 0; kind < 6; ++kind) {
        if (kStatusIcons[kind] == resourceId) {
            DrawStatus(p, kind);
            return pixmap;
        }
    }
    if (resourceId == 168)
        DrawUnknown(p);
    else
        DrawKind(p, resourceId);
    return pixmap;
}

QPixmap PaintCommandIcon(int commandId)
{
    const CommandPicture* picture = FindCommandPicture(commandId);
    // Callers can tell that a command has no button picture by the null pixmap.
    if (!picture) return QPixmap();
    QPixmap pixmap = Blank(24, 20);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    picture->draw(p);
    return pixmap;
}

QPixmap PaintMenuBitmap(int bitmapId)
{
    using namespace cmd;
    // Each of these menu bitmaps reuses the toolbar picture of the command it is paired with.
    static const std::map<int, int> pictures = {
        {374, kOpenDataFile}, {375, kSaveGraph},   {376, kPrint},          {377, kDownloadWizard},
        {379, kZoomXY},       {386, kTablePosition}, {387, kZoomYButton},  {388, kRemoveGraphButton},
        {389, kConfigureLoggerWizard}, {390, kExportData}, {391, kDeriveGraph}, {392, kConfiguration},
        {381, kNewWindow},    {385, kTextTool},     {380, kZoomRegionButton}, {393, kHelpTopics},
    };
    QPixmap pixmap = Blank(16, 16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    auto found = pictures.find(bitmapId);
    if (found != pictures.end()) {
        // This takes the 20 x 20 block from x 2 of the 24 x 20 button, dropping 2 columns on each
        // side, and scales it into the 16 x 16 bitmap.
        p.drawPixmap(QRect(0, 0, 16, 16), PaintCommandIcon(found->second), QRect(2, 0, 20, 20));
        return pixmap;
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    switch (bitmapId) {
    case 382:  // tile vertically
        p.drawRect(1, 2, 6, 12);
        p.drawRect(8, 2, 6, 12);
        break;
    case 383:  // tile horizontally
        p.drawRect(1, 1, 13, 6);
        p.drawRect(1, 8, 13, 6);
        break;
    case 384:  // cascade
        p.drawRect(1, 1, 9, 8);
        p.drawRect(4, 4, 9, 8);
        p.drawRect(6, 6, 9, 8);
        break;
    case 394:  // help shown
        p.setBrush(QColor(120, 200, 120));
        p.drawEllipse(1, 1, 13, 13);
        p.setPen(Qt::white);
        p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        break;
    // Any other bitmap id gets a plain outlined square.
    default:
        p.drawRect(2, 2, 11, 11);
        break;
    }
    return pixmap;
}

QIcon MenuBitmapIcon(int bitmapId, int checkedBitmapId)
{
    // The painting is wrapped in a lambda for PaintedOnFirstUse, so the lambda copies both ids
    // instead of referring to the parameters.
    return PaintedOnFirstUse([bitmapId, checkedBitmapId] {
        QIcon icon(PaintMenuBitmap(bitmapId));
        // The checked picture is added for the On state, so it shows while the item is checked. An
        // id of 0 adds nothing.
        if (checkedBitmapId) icon.addPixmap(PaintMenuBitmap(checkedBitmapId), QIcon::Normal, QIcon::On);
        return icon;
    });
}

QIcon PaintAppIcon(int resourceId)
{
    QPixmap pixmap = Blank(32, 32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 60, 120), 2));
    // Resource 128 gets a blue tile with a white wave; any other id, such as 328, gets a white
    // tile with a blue wave.
    p.setBrush(resourceId == 128 ? QColor(40, 120, 200) : QColor(255, 255, 255));
    p.drawRoundedRect(2, 2, 28, 28, 5, 5);
    p.setPen(QPen(resourceId == 128 ? Qt::white : QColor(0, 80, 200), 3));
    QPainterPath wave(QPointF(5, 20));
    wave.cubicTo(11, 6, 17, 30, 27, 12);
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    return QIcon(pixmap);
}
