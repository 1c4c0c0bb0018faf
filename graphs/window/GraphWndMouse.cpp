// What the mouse-mode controller has CGraphWnd do, the cursor line's moves and the right-button
// menu: its state, the menu itself and the chosen item.
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/CursorLine.h"
#include "graphs/window/GraphDC.h"
#include "graphs/window/GraphWnd.h"

void CGraphWnd::XorRect(const GraphRect& rect)
{
    if (surface_ || image_.isNull()) return;
    GraphRect r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                std::max(rect.top, rect.bottom)};
    CGraphDC dc(image_, this, ClientRect());
    dc.SetClipRect(PlotClip());
    dc.DrawFocusRects(&r, nullptr);
}

void CGraphWnd::ShowCursor(ModeCursor cursor)
{
    switch (cursor) {
    case ModeCursor::cross: setCursor(Qt::CrossCursor); break;
    case ModeCursor::arrow: setCursor(Qt::ArrowCursor); break;
    default: setCursor(modeCursors_[size_t(cursor)]); break;
    }
}

bool CGraphWnd::OnZoomCommand(int command)
{
    switch (command) {
    case commandZoomXY: Perform(mouse_.ToggleZoom(mouseZoomXYArmed, mouseZoomXYDragging)); return true;
    case commandZoomX: Perform(mouse_.ToggleZoom(mouseZoomXArmed, mouseZoomXDragging)); return true;
    case commandZoomY: Perform(mouse_.ToggleZoom(mouseZoomYArmed, mouseZoomYDragging)); return true;
    case commandZoomOut: ZoomOut(); return true;
    case commandZoomFull: ZoomFull(); return true;
    default: return false;
    }
}

void CGraphWnd::MoveCursorLine(int x)
{
    if (!options_.cursorLine || !cursorPainted_) return;
    if (options_.snapToSamples) x = int(XOfTime(TimeAtX(x, true), plot_.MapX().View()));
    if (surface_ || image_.isNull() || x == plot_.cursorX) return;
    CGraphDC dc(image_, this, ClientRect());
    CursorLine::MoveTo(dc, plot_, ClientRect(), x);
}

// ---- mouse ----

void CGraphWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        Perform(mouse_.LeftButtonDown(p.x(), p.y(), PointerContext(), texts_.TargetsAt(p.x(), p.y())));
    else if (event->button() == Qt::RightButton)
        Perform(mouse_.RightButtonDown(p.x(), p.y(), PointerContext()));
}

void CGraphWnd::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) Perform(mouse_.LeftButtonUp(p.x(), p.y(), PointerContext()));
}

void CGraphWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Perform(mouse_.MouseMove(p.x(), p.y(), PointerContext()));
}

void CGraphWnd::Perform(const MouseActions& actions)
{
    for (const MouseAction& a : actions) {
        switch (a.kind) {
        case MouseAction::eraseCursorLine: EraseCursorLine(); break;
        case MouseAction::xorRect: XorRect(a.rect); break;
        case MouseAction::reportPointer: ReportPointer(a.x, a.y); break;
        case MouseAction::moveCursorLine: MoveCursorLine(a.x); break;
        case MouseAction::zoomToBand: ZoomToBand(a.rect, a.flag); break;
        case MouseAction::textToolClick: TextToolClick(a.x, a.y); break;
        case MouseAction::grabText: texts_.HitText(a.x, a.y); break;
        case MouseAction::grabLineLabel: texts_.HitLineLabel(a.x, a.y); break;
        case MouseAction::setLabelSide: texts_.SetLabelSide(a.flag); break;
        case MouseAction::dropText:
            if (texts_.DropText(a.rect)) Redraw(redrawLabelMoved);
            break;
        case MouseAction::dropLabel:
            if (texts_.DropLabel(a.rect)) Redraw(redrawLabelMoved);
            break;
        case MouseAction::openPopupMenu: OpenPopupMenu(a.x, a.y, a.mode); break;
        case MouseAction::runChosenPopupItem:
            if (const std::optional<PopupItem> item = mouse_.TakeChosenPopupItem()) RunPopupItem(*item);
            break;
        // The window has no side panels that a release outside the plot could land on.
        case MouseAction::clickOutsidePlot: break;
        case MouseAction::showCursor: ShowCursor(a.cursor); break;
        }
    }
}

void CGraphWnd::ReportPointer(int x, int y)
{
    events_->OnCursorTime(TimeAtX(x, options_.snapToSamples));
    for (int entry = 0; entry < plot_.ShownCount(); ++entry) {
        int slot;
        if (!plot_.ShownEntry(entry, slot)) continue;
        float value = 0;
        int index = -1;
        const bool found = plot_.ValueAtPointer(slot, x, y, options_.snapToSamples, value, index);
        const SeriesValues& values = plot_.Series(slot)->Values();
        events_->OnCursorValue(slot, value, values.valueFormat, found, &values, index);
    }
}

void CGraphWnd::ZoomToBand(const GraphRect& band, bool keepY)
{
    const SeriesAxis* active = GetSeriesAxis(-1);
    if (!active) return;
    const int32_t x1 = TimeAtX(band.left, true), x2 = TimeAtX(band.right, true);
    float yMin = active->visibleMinimum, yMax = active->visibleMaximum;
    if (!keepY) {
        const int bottom = std::max(band.top, band.bottom), top = std::min(band.top, band.bottom);
        yMin = ValueAtY(bottom, -1) + active->visibleMinimum;
        yMax = ValueAtY(top, -1) + active->visibleMinimum;
    }
    ZoomTo(x1, x2, yMin, yMax);
}

void CGraphWnd::TextToolClick(int x, int y)
{
    if (const SeriesAxis* active = GetSeriesAxis(-1); active && textCommands_)
        textCommands_->OnTextToolClick(TimeAtX(x, true), ValueAtY(y, -1) + active->visibleMinimum);
}

// ---- pop-up menu ----

namespace {

// Each action hands its own item to the controller as the one chosen.
void AddItems(QMenu& menu, const std::vector<PopupItem>& items, CMouseModeController& chosen)
{
    for (const PopupItem& item : items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        const QString text = QString::fromStdString(item.text);
        if (item.submenu) {
            QMenu* sub = menu.addMenu(text);
            sub->setEnabled(item.enabled);
            AddItems(*sub, item.children, chosen);
            continue;
        }
        QAction* action = menu.addAction(text);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        QObject::connect(action, &QAction::triggered, &menu, [&chosen, item] { chosen.ChoosePopupItem(item); });
    }
}

}  // namespace

PopupMenuState CGraphWnd::CollectPopupState(int32_t t, int x, int y)
{
    PopupMenuState s;
    s.xAxisMode = plot_.xAxisMode;
    s.mouseMode = mouse_.Mode();
    s.graphType = plot_.GraphType();
    s.tableDateMode = options_.tableDateMode;
    const int weekday = FormatXText(t, s.timeText, s.dateText);
    if (weekday >= 0) s.dayName = Labels().DayName(weekday);
    const int active = GetActiveSlot();
    float value = 0;
    int index = -1;
    if (active >= 0 && plot_.ValueAtPointer(active, x, y, options_.snapToSamples, value, index)) {
        s.valueFound = true;
        s.valueText = FormatNumber(GetSeriesValues(active)->valueFormat, ToDisplayValue(value, active));
        s.unitsText = GetUnitsText(active);
        if (s.unitsText.empty()) s.legendText = Labels().LegendText(active);
    }
    for (int slot : plot_.Order())
        if (slot >= 0 && GetSeries(slot)) s.series.emplace_back(slot, GetSeriesValues(slot)->name);
    s.shownCount = plot_.ShownCount();
    s.textMenu = texts_.Shown() && options_.textMenu;
    s.textHit = s.textMenu && texts_.HitText(x, y) > 0;
    s.textDialogs = textCommands_ && textCommands_->HandlesTextDialogs();
    return s;
}

void CGraphWnd::OpenPopupMenu(int x, int y, int mode)
{
    if (GetActiveSlot() < 0) return;
    const int32_t time = TimeAtX(x, options_.snapToSamples);
    PopupMenuState state = CollectPopupState(time, x, y);
    state.mouseMode = mode;
    const std::vector<PopupItem> items = BuildGraphPopupMenu(state, popupTexts_);
    mouse_.BeginPopup(time);
    QMenu menu(this);
    AddItems(menu, items, mouse_);
    menu.exec(mapToGlobal(QPoint(x, y)));
}

void CGraphWnd::RunPopupItem(const PopupItem& item)
{
    switch (item.action) {
    case PopupAction::command:
        if (!OnZoomCommand(item.command)) OnGraphTypeCommand(item.command);
        break;
    case PopupAction::selectGraph: OnSelectGraphCommand(item.slot); break;
    case PopupAction::addText:
        if (textCommands_) textCommands_->OnAddText(mouse_.PopupTime());
        break;
    case PopupAction::editText:
        if (textCommands_) textCommands_->OnEditText();
        break;
    case PopupAction::deleteText: OnDeleteText(); break;
    case PopupAction::none: break;
    }
}

void CGraphWnd::OnSelectGraphCommand(int slot)
{
    if (slot < 0 || slot >= SlotCount()) return;
    SetActiveSeries(slot);
}
