// The right-button menu of CGraphWnd: its state, the menu itself and the chosen item.
#include <QMenu>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"

namespace {

// Each action hands its own item to the controller as the one chosen.
void AddItems(QMenu& menu, const std::vector<PopupItem>& items, CMouseModeController& chosen)
{
    // Builds the Qt menu from the item list, recursing into submenus. Each action's signal is
    // connected with the menu as context, so the connection ends with the menu.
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
        // Only checked items are made checkable.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        // The item is captured by value, so each action keeps its own copy. The controller is
        // captured by reference and must outlive the menu.
        QObject::connect(action, &QAction::triggered, &menu, [&chosen, item] { chosen.ChoosePopupItem(item); });
    }
}

}  // namespace

// Gathers what BuildGraphPopupMenu needs: the time and date text at t, and the value under the
// pointer with its units, or the legend text only when there are no units. It also collects the
// series in plot order and the text flags. textHit requires textMenu.
PopupMenuState CGraphWnd::CollectPopupState(int32_t t, int x, int y)
{
    PopupMenuState s;
    s.xAxisMode = plot_.xAxisMode;
    s.mouseMode = mouse_.Mode();
    s.graphType = plot_.GraphType();
    s.tableDateMode = tableDateMode_;
    const int weekday = FormatXText(t, s.timeText, s.dateText);
    if (weekday >= 0) s.dayName = GetDayName(weekday);
    const int active = GetActiveSlot();
    float value = 0;
    int index = -1;
    if (active >= 0 && ValueAtCursor(active, x, y, value, index)) {
        s.valueFound = true;
        s.valueText = FormatNumber(GetSeriesValues(active)->valueFormat, ToDisplayValue(value, active));
        s.unitsText = GetUnitsText(active);
        if (s.unitsText.empty()) s.legendText = GetLegendText(active);
    }
    for (int slot : plot_.Order())
        if (slot >= 0 && GetSeries(slot)) s.series.emplace_back(slot, GetSeriesValues(slot)->name);
    s.shownCount = plot_.ShownCount();
    s.textMenu = texts_.Shown() && textMenu_;
    s.textHit = s.textMenu && texts_.HitText(x, y) > 0;
    s.textDialogs = HandlesTextDialogs();
    return s;
}

void CGraphWnd::OpenPopupMenu(int x, int y, int mode)
{
    if (GetActiveSlot() < 0) return;
    // The time at x is taken once, for the state and for BeginPopup, so an Add Text item later
    // uses that same time.
    const int32_t time = TimeAtX(x, snapToSamples_);
    PopupMenuState state = CollectPopupState(time, x, y);
    state.mouseMode = mode;
    const std::vector<PopupItem> items = BuildGraphPopupMenu(state, popupTexts_);
    mouse_.BeginPopup(time);
    QMenu menu(this);
    AddItems(menu, items, mouse_);
    // exec blocks until an item is chosen or the menu closes.
    menu.exec(mapToGlobal(QPoint(x, y)));
}

void CGraphWnd::RunPopupItem(const PopupItem& item)
{
    switch (item.action) {
    case PopupAction::command:
        // A command is tried as a zoom first. Only when OnZoomCommand declines is it treated as a
        // graph-type command.
        if (!OnZoomCommand(item.command)) OnGraphTypeCommand(item.command);
        break;
    case PopupAction::selectGraph: OnSelectGraphCommand(item.slot); break;
    case PopupAction::addText: OnAddText(mouse_.PopupTime()); break;
    case PopupAction::editText: OnEditText(); break;
    case PopupAction::deleteText: OnDeleteText(); break;
    case PopupAction::none: break;
    }
}

void CGraphWnd::OnSelectGraphCommand(int slot)
{
    // Out-of-range slots are ignored.
    if (slot < 0 || slot >= SlotCount()) return;
    SetActiveSeries(slot);
}
