/*
 * Turns pointer events on a graph window into the action lists of its mouse-mode controller and
 * carries each action out. Every button, move, cancel and cursor call asks mouse_ for a
 * MouseActions list, built from PointerContext (the plot rectangle, the pointer taken, whether a
 * series is active), and Perform runs the entries in order on the window, the text commands or a
 * helper here. The right-button menu is filled by CollectPopupState, built by BuildGraphPopupMenu
 * and shown with exec; an item picked there is only stored in the controller and runs when a later
 * list holds runChosenPopupItem. The menu and outside callers share the zoom and graph-type
 * commands through OnZoomCommand and OnGraphTypeCommand.
 */
#include "graphs/window/interaction/GraphInteraction.h"

#include <QMenu>
#include <QWidget>
#include <algorithm>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/interaction/GraphWndEvents.h"
#include "graphs/window/interaction/GraphZoom.h"
#include "graphs/window/interaction/TextCommandHandler.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/GraphType.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"
#include "graphs/window/plot/RedrawReason.h"
#include "graphs/window/plot/SeriesPresentation.h"

namespace {

// The values of the series GetSeries(-1) returns, or null when it returns none; XAt takes them
// along with the snap flag.
const SeriesValues* ActiveValues(const PlotState& plot)
{
    const CGraphSeries* active = plot.GetSeries(-1);
    return active ? &active->Values() : nullptr;
}

// Each action hands its own item to the controller as the one chosen.
void AddItems(QMenu& menu, const std::vector<PopupItem>& items, CMouseModeController& chosen)
{
    for (const PopupItem& item : items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        const QString text = QString::fromStdString(item.text);
        // A submenu recurses into its children and gets no connection of its own, so only leaf
        // actions can become the chosen item.
        if (item.submenu) {
            QMenu* sub = menu.addMenu(text);
            sub->setEnabled(item.enabled);
            AddItems(*sub, item.children, chosen);
            continue;
        }
        QAction* action = menu.addAction(text);
        // Only a checked item is made checkable, so unchecked items show no check mark at all.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        // The item is copied into the lambda, while the controller is held by reference and must
        // outlive the menu; with the menu as context the connection goes when the menu is
        // destroyed.
        QObject::connect(action, &QAction::triggered, &menu, [&chosen, item] { chosen.ChoosePopupItem(item); });
    }
}

}  // namespace

CGraphInteraction::CGraphInteraction(QWidget& widget, IGraphPointerTarget& window, const PlotState& plot,
                                     const PlotOptions& options, TextCommands& texts)
    : widget_(widget), window_(window), plot_(plot), options_(options), texts_(texts)
{
}

void CGraphInteraction::LeftButtonDown(int x, int y)
{
    // Only the press gets the texts under the pointer; the later moves and the release act on what
    // the controller made of it then.
    Perform(mouse_.LeftButtonDown(x, y, PointerContext(), texts_.TargetsAt(x, y)));
}

void CGraphInteraction::LeftButtonUp(int x, int y) { Perform(mouse_.LeftButtonUp(x, y, PointerContext())); }

void CGraphInteraction::MouseMove(int x, int y) { Perform(mouse_.MouseMove(x, y, PointerContext())); }

void CGraphInteraction::RightButtonDown(int x, int y) { Perform(mouse_.RightButtonDown(x, y, PointerContext())); }

void CGraphInteraction::Cancel() { Perform(mouse_.Cancel()); }

// The controller gets only whether a series is active (a slot of 0 or more) to pick the cursor.
void CGraphInteraction::RestoreCursor() { Perform(mouse_.RestoreCursor(plot_.ActiveSlot() >= 0)); }

// A graph window always takes the pointer.
MouseContext CGraphInteraction::PointerContext() const { return {plot_.layout.plot, true, plot_.ActiveSlot() >= 0}; }

// Actions run in list order; this matters where a list pairs XorRect calls, since drawing the same
// rectangle again removes it.
void CGraphInteraction::Perform(const MouseActions& actions)
{
    for (const MouseAction& a : actions) {
        switch (a.kind) {
        case MouseAction::eraseCursorLine: window_.EraseCursorLine(); break;
        case MouseAction::xorRect: window_.XorRect(a.rect); break;
        case MouseAction::reportPointer: ReportPointer(a.x, a.y); break;
        case MouseAction::moveCursorLine: window_.MoveCursorLine(a.x); break;
        case MouseAction::zoomToBand: ZoomToBand(a.rect, a.flag); break;
        case MouseAction::textToolClick: TextToolClick(a.x, a.y); break;
        case MouseAction::grabText: texts_.HitText(a.x, a.y); break;
        case MouseAction::grabLineLabel: texts_.HitLineLabel(a.x, a.y); break;
        case MouseAction::setLabelSide: texts_.SetLabelSide(a.flag); break;
        case MouseAction::dropText:
            // Redraws only when DropText reports true; a drop that moves nothing costs no repaint.
            if (texts_.DropText(a.rect)) window_.Redraw(redrawLabelMoved);
            break;
        case MouseAction::dropLabel:
            if (texts_.DropLabel(a.rect)) window_.Redraw(redrawLabelMoved);
            break;
        case MouseAction::openPopupMenu: OpenPopupMenu(a.x, a.y, a.mode); break;
        case MouseAction::runChosenPopupItem:
            // Taking the item clears it from the controller, so it runs at most once, and nothing
            // runs when the menu closed without a choice.
            if (const std::optional<PopupItem> item = mouse_.TakeChosenPopupItem()) RunPopupItem(*item);
            break;
        // The window has no side panels that a release outside the plot could land on.
        case MouseAction::clickOutsidePlot: break;
        case MouseAction::showCursor: ShowCursor(a.cursor); break;
        }
    }
}

void CGraphInteraction::ShowCursor(ModeCursor cursor)
{
    // Cross and arrow are Qt's own shapes; every other ModeCursor indexes modeCursors_, so its
    // value must be below kModeCursorCount.
    switch (cursor) {
    case ModeCursor::cross: widget_.setCursor(Qt::CrossCursor); break;
    case ModeCursor::arrow: widget_.setCursor(Qt::ArrowCursor); break;
    default: widget_.setCursor(modeCursors_[size_t(cursor)]); break;
    }
}

// Reports the time under x once, then one value per shown entry that yields a slot, even when
// nothing lies under the pointer: then found is false, value 0 and index -1. With ShownCount 3 and
// entry 1 yielding no slot, the owner hears two values.
void CGraphInteraction::ReportPointer(int x, int y)
{
    IGraphWndEvents& events = window_.Events();
    events.OnCursorTime(plot_.MapX().XAt(x, options_.snapToSamples, ActiveValues(plot_)));
    for (int entry = 0; entry < plot_.ShownCount(); ++entry) {
        int slot;
        if (!plot_.ShownEntry(entry, slot)) continue;
        float value = 0;
        int index = -1;
        const bool found = plot_.ValueAtPointer(slot, x, y, options_.snapToSamples, value, index);
        const SeriesValues& values = plot_.GetSeries(slot)->Values();
        events.OnCursorValue(slot, value, values.valueFormat, found, &values, index);
    }
}

// Without an active axis nothing zooms. The band's X ends are always snapped to samples, whatever
// the snap option says.
void CGraphInteraction::ZoomToBand(const GraphRect& band, bool keepY)
{
    const SeriesAxis* active = plot_.GetSeriesAxis(-1);
    if (!active) return;
    const XMap x = plot_.MapX();
    const int32_t x1 = x.XAt(band.left, true, ActiveValues(plot_)), x2 = x.XAt(band.right, true, ActiveValues(plot_));
    // With keepY the active axis keeps its visible range, so only X changes.
    float yMin = active->visibleMinimum, yMax = active->visibleMaximum;
    if (!keepY) {
        const YMap y = plot_.MapY(*active);
        // Screen Y grows downward, so the lower edge gives the minimum: a band with top 40 and
        // bottom 120 gives yMin = ValueAt(120) and yMax = ValueAt(40), whichever way it was
        // dragged.
        yMin = y.ValueAt(std::max(band.top, band.bottom));
        yMax = y.ValueAt(std::min(band.top, band.bottom));
    }
    window_.Zoom().ZoomTo(x1, x2, yMin, yMax, 0);
}

// Hands the handler the click's snapped time and its value on the active axis; without an active
// axis or a handler the click does nothing.
void CGraphInteraction::TextToolClick(int x, int y)
{
    const SeriesAxis* active = plot_.GetSeriesAxis(-1);
    ITextCommandHandler* handler = window_.TextCommandHandler();
    if (active && handler)
        handler->OnTextToolClick(plot_.MapX().XAt(x, true, ActiveValues(plot_)), plot_.MapY(*active).ValueAt(y));
}

bool CGraphInteraction::OnZoomCommand(int command)
{
    switch (command) {
    // The three zoom modes toggle through the controller, whose answer (cursor, removed band) is
    // performed here; out and full go straight to the window's zoom.
    case commandZoomXY: Perform(mouse_.ToggleZoom(mouseZoomXYArmed, mouseZoomXYDragging)); return true;
    case commandZoomX: Perform(mouse_.ToggleZoom(mouseZoomXArmed, mouseZoomXDragging)); return true;
    case commandZoomY: Perform(mouse_.ToggleZoom(mouseZoomYArmed, mouseZoomYDragging)); return true;
    case commandZoomOut: window_.Zoom().ZoomOut(); return true;
    case commandZoomFull: window_.Zoom().ZoomFull(); return true;
    default: return false;
    }
}

// Any graph-type command counts as handled, even when refused: commandBar on an X-Y graph maps to
// graphBar, sets nothing and still returns true.
bool CGraphInteraction::OnGraphTypeCommand(int command)
{
    const int type = GraphTypeOfCommand(command);
    if (type < 0) return false;
    // An X-Y graph draws only points and lines.
    if (plot_.xAxisMode != xAxisXY || type == graphPoints || type == graphLine) window_.SetGraphType(type);
    return true;
}

PopupMenuState CGraphInteraction::CollectPopupState(int32_t t, int x, int y)
{
    PopupMenuState s;
    s.xAxisMode = plot_.xAxisMode;
    s.mouseMode = mouse_.Mode();
    s.graphType = plot_.GraphType();
    s.tableDateMode = options_.tableDateMode;
    const PlotTexts labels = window_.Labels();
    // A negative weekday from FormatXText leaves the day name empty, and the menu then shows no
    // day line.
    const int weekday = labels.FormatXText(t, s.timeText, s.dateText);
    if (weekday >= 0) s.dayName = labels.DayName(weekday);
    const int active = plot_.ActiveSlot();
    float value = 0;
    int index = -1;
    // A value is read only with an active series and only when ValueAtPointer finds one; the
    // legend text is fetched just for the case of empty units, the only case the menu shows it.
    if (active >= 0 && plot_.ValueAtPointer(active, x, y, options_.snapToSamples, value, index)) {
        const ISeriesPresentation& presentation = window_.Presentation();
        s.valueFound = true;
        s.valueText = FormatNumber(plot_.GetSeries(active)->Values().valueFormat, presentation.ToDisplayValue(value, active));
        s.unitsText = presentation.GetUnitsText(active);
        if (s.unitsText.empty()) s.legendText = labels.LegendText(active);
    }
    // Follows the order list, so the active series comes first; negative entries and slots holding
    // no series are skipped.
    for (int slot : plot_.Order())
        if (const CGraphSeries* series = slot >= 0 ? plot_.GetSeries(slot) : nullptr)
            s.series.emplace_back(slot, series->Values().name);
    s.shownCount = plot_.ShownCount();
    s.textMenu = texts_.Shown() && options_.textMenu;
    // The hit test runs only when the text menu is shown, so textHit is false whenever textMenu
    // is.
    s.textHit = s.textMenu && texts_.HitText(x, y) > 0;
    ITextCommandHandler* handler = window_.TextCommandHandler();
    s.textDialogs = handler && handler->HandlesTextDialogs();
    return s;
}

void CGraphInteraction::OpenPopupMenu(int x, int y, int mode)
{
    // Without an active series the right button opens no menu.
    if (plot_.ActiveSlot() < 0) return;
    const int32_t time = plot_.MapX().XAt(x, options_.snapToSamples, ActiveValues(plot_));
    PopupMenuState state = CollectPopupState(time, x, y);
    // The mode the click found replaces the controller's, so the zoom item checked is that mode's.
    state.mouseMode = mode;
    const std::vector<PopupItem> items = BuildGraphPopupMenu(state, popupTexts_);
    // The controller keeps the click's time; Add Text later reads it back through PopupTime.
    mouse_.BeginPopup(time);
    QMenu menu(&widget_);
    AddItems(menu, items, mouse_);
    // exec blocks until the menu closes; the menu then leaves scope and takes its connections with
    // it.
    menu.exec(widget_.mapToGlobal(QPoint(x, y)));
}

void CGraphInteraction::RunPopupItem(const PopupItem& item)
{
    ITextCommandHandler* handler = window_.TextCommandHandler();
    switch (item.action) {
    case PopupAction::command:
        // A command is tried as a zoom first, then as a graph type; one that is neither is
        // ignored.
        if (!OnZoomCommand(item.command)) OnGraphTypeCommand(item.command);
        break;
    case PopupAction::selectGraph: window_.OnSelectGraphCommand(item.slot); break;
    case PopupAction::addText:
        if (handler) handler->OnAddText(mouse_.PopupTime());
        break;
    case PopupAction::editText:
        if (handler) handler->OnEditText();
        break;
    case PopupAction::deleteText: window_.OnDeleteText(); break;
    case PopupAction::none: break;
    }
}
