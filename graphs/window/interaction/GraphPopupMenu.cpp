/*
 * Builds the right-button menu as a tree of PopupItem values from a PopupMenuState and the
 * window's texts, with no widgets involved. The top level holds up to five entries: the cursor
 * read-out, the zoom submenu (not on X-Y graphs), the graph types, the series selection and the
 * text submenu (only when the text menu is on). Each is dropped when its own title text is empty.
 * Read-outs are disabled items with no action; commands carry GraphCommand ids, which
 * GraphTypeOfCommand maps back to graph types.
 */
#include "graphs/window/interaction/GraphPopupMenu.h"

#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/GraphType.h"
#include "graphs/window/interaction/MouseModeController.h"

namespace {

PopupItem Command(const std::string& text, int command, bool checked)
{
    PopupItem item;
    item.text = text;
    item.action = PopupAction::command;
    item.command = command;
    item.checked = checked;
    return item;
}

// Disabled and with action none, so a read-out line can never be chosen.
PopupItem ReadOut(std::string text)
{
    PopupItem item;
    item.text = std::move(text);
    item.enabled = false;
    return item;
}

PopupItem Submenu(const std::string& text, std::vector<PopupItem> children)
{
    PopupItem item;
    item.text = text;
    item.submenu = true;
    // A submenu with no children is shown greyed, as an empty cursor read-out is.
    item.enabled = !children.empty();
    item.children = std::move(children);
    return item;
}

std::vector<PopupItem> CursorItems(const PopupMenuState& s)
{
    std::vector<PopupItem> items;
    // The day name shows in date modes 1 and 2, but the date joins the time only in mode 1: date
    // "D" and time "T" give "D  T" in mode 1 and "T" alone in mode 2.
    if ((s.tableDateMode == 1 || s.tableDateMode == 2) && !s.dayName.empty()) items.push_back(ReadOut(s.dayName));
    if (!s.timeText.empty())
        items.push_back(ReadOut(s.tableDateMode == 1 && !s.dateText.empty() ? s.dateText + "  " + s.timeText
                                                                              : s.timeText));
    if (s.valueFound) {
        // With units the value takes one line, "V  U"; without them the legend text comes first
        // and the bare value follows on its own line.
        if (!s.unitsText.empty()) {
            items.push_back(ReadOut(s.valueText + "  " + s.unitsText));
        } else {
            items.push_back(ReadOut(s.legendText));
            items.push_back(ReadOut(s.valueText));
        }
    }
    return items;
}

std::vector<PopupItem> ZoomItems(const PopupMenuState& s, const PopupTexts& t)
{
    const int m = s.mouseMode;
    // Each zoom item is checked while its mode is armed or dragging; Out and Full are never
    // checked.
    return {Command(t[popupZoomX], commandZoomX, m == mouseZoomXArmed || m == mouseZoomXDragging),
            Command(t[popupZoomY], commandZoomY, m == mouseZoomYArmed || m == mouseZoomYDragging),
            Command(t[popupZoomXY], commandZoomXY, m == mouseZoomXYArmed || m == mouseZoomXYDragging),
            Command(t[popupZoomOut], commandZoomOut, false), Command(t[popupZoomFull], commandZoomFull, false)};
}

// The gap variants map to the plain bar commands, so a bar graph with gaps checks the Bar item; 0
// matches no command (they start at 15000), so other types leave every item unchecked.
int CheckedTypeCommand(int type)
{
    switch (type) {
    case graphLine: return commandLine;
    case graph3DRibbon: return command3DRibbon;
    case graphFilledLine: return commandFilledLine;
    case graphBar:
    case graphBarGaps: return commandBar;
    case graph3DBar:
    case graph3DBarGaps: return command3DBar;
    case graphPoints: return commandPoints;
    case graph3DLine: return command3DLine;
    case graph3DFilledLine: return command3DFilledLine;
    default: return 0;
    }
}

std::vector<PopupItem> TypeItems(const PopupMenuState& s, const PopupTexts& t)
{
    const int checked = CheckedTypeCommand(s.graphType);
    const std::pair<int, int> all[] = {{popupPoints, commandPoints},         {popupLine, commandLine},
                                       {popupFilledLine, commandFilledLine}, {popup3DLine, command3DLine},
                                       {popup3DFilledLine, command3DFilledLine}, {popup3DRibbon, command3DRibbon},
                                       {popupBar, commandBar},               {popup3DBar, command3DBar}};
    // On an X-Y graph only the first two entries, Points and Line, are offered, the same two
    // OnGraphTypeCommand accepts there.
    const size_t count = s.xAxisMode == xAxisXY ? 2 : std::size(all);
    std::vector<PopupItem> items;
    for (size_t i = 0; i < count; ++i)
        items.push_back(Command(t[size_t(all[i].first)], all[i].second, all[i].second == checked));
    return items;
}

PopupItem GraphSelect(const PopupMenuState& s, const PopupTexts& t)
{
    // With one series or none there is nothing to choose, so only a disabled title is shown.
    if (s.series.size() <= 1) return ReadOut(t[popupGraphSelect]);
    std::vector<PopupItem> items;
    for (size_t position = 0; position < s.series.size(); ++position) {
        // A separator goes before the entry at position shownCount, dividing shown series from the
        // rest: with 10 series and 8 shown it falls between the 8th and 9th entries.
        if (int(position) == s.shownCount) {
            PopupItem separator;
            separator.separator = true;
            items.push_back(separator);
        }
        PopupItem item;
        // Slots are numbered from 1 for the user: slot 0 reads "1 - name". The first entry, the
        // active series, is checked.
        item.text = std::to_string(s.series[position].first + 1) + " - " + s.series[position].second;
        item.action = PopupAction::selectGraph;
        item.slot = s.series[position].first;
        item.checked = position == 0;
        items.push_back(std::move(item));
    }
    return Submenu(t[popupGraphSelect], std::move(items));
}

std::vector<PopupItem> TextItems(const PopupMenuState& s, const PopupTexts& t)
{
    std::vector<PopupItem> items;
    PopupItem add;
    add.text = t[popupAddText];
    add.action = PopupAction::addText;
    // Add and Edit need the window's text dialogs and are greyed without them; Delete stays
    // enabled because the window deletes by itself.
    add.enabled = s.textDialogs;
    items.push_back(add);
    if (s.textHit) {
        PopupItem edit;
        edit.text = t[popupEditText];
        edit.action = PopupAction::editText;
        edit.enabled = s.textDialogs;
        items.push_back(edit);
        PopupItem remove;
        remove.text = t[popupDeleteText];
        remove.action = PopupAction::deleteText;
        items.push_back(remove);
    }
    return items;
}

}  // namespace

// The order must follow the PopupText enum, 21 strings for kPopupTextCount; none is empty, so a
// window starting with these shows every submenu.
PopupTexts PlaceholderPopupTexts()
{
    return {"<Zoom>",     "<Zoom X>",          "<Zoom Y>",    "<Zoom XY>",    "<Zoom Out>",     "<Zoom Full>",
            "<Graph Type>", "<Points>",        "<Line>",      "<Filled Line>", "<3D Line>",     "<3D Ribbon>",
            "<Bar>",      "<3D Bar>",          "<Graph Select>", "<Cursor Position>", "<Text>", "<Add Text>",
            "<Edit Text>", "<Delete Text>",    "<3D Filled_Line>"};
}

std::vector<PopupItem> BuildGraphPopupMenu(const PopupMenuState& s, const PopupTexts& t)
{
    std::vector<PopupItem> menu;
    // An item whose title text is empty is left out, so a window can hide a whole submenu by
    // giving it no text.
    auto add = [&](const std::string& text, PopupItem item) {
        if (!text.empty()) menu.push_back(std::move(item));
    };
    add(t[popupCursorPosition], Submenu(t[popupCursorPosition], CursorItems(s)));
    if (s.xAxisMode != xAxisXY) add(t[popupZoom], Submenu(t[popupZoom], ZoomItems(s, t)));
    add(t[popupGraphType], Submenu(t[popupGraphType], TypeItems(s, t)));
    add(t[popupGraphSelect], GraphSelect(s, t));
    if (s.textMenu) add(t[popupText], Submenu(t[popupText], TextItems(s, t)));
    return menu;
}

// Zoom commands and any other id give -1, which makes OnGraphTypeCommand report false; the gap bar
// types are never returned.
int GraphTypeOfCommand(int command)
{
    switch (command) {
    case commandPoints: return graphPoints;
    case commandLine: return graphLine;
    case commandFilledLine: return graphFilledLine;
    case command3DLine: return graph3DLine;
    case commandBar: return graphBar;
    case command3DBar: return graph3DBar;
    case command3DRibbon: return graph3DRibbon;
    case command3DFilledLine: return graph3DFilledLine;
    default: return -1;
    }
}
