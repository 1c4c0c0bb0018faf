#pragma once
// The right-button menu of a graph window as a plain tree, built from the window's state:
// cursor read-out, zoom, graph types, the series to bring to the front and the text
// commands. The window turns the tree into a menu and runs the chosen item's action.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Pop-up commands the window serves itself.
enum GraphCommand : int {
    commandZoomX = 15000,
    commandZoomY = 15001,
    commandZoomXY = 15002,
    commandZoomOut = 15003,
    commandZoomFull = 15004,
    commandPoints = 15005,
    commandLine = 15006,
    commandFilledLine = 15007,
    command3DLine = 15008,
    commandBar = 15009,
    command3DBar = 15010,
    command3DRibbon = 15017,
    command3DFilledLine = 15021,
};
// The graph type of a pop-up command, or -1.
int GraphTypeOfCommand(int command);

// The menu's texts in the order the window keeps them.
enum PopupText : int {
    popupZoom,
    popupZoomX,
    popupZoomY,
    popupZoomXY,
    popupZoomOut,
    popupZoomFull,
    popupGraphType,
    popupPoints,
    popupLine,
    popupFilledLine,
    popup3DLine,
    popup3DRibbon,
    popupBar,
    popup3DBar,
    popupGraphSelect,
    popupCursorPosition,
    popupText,
    popupAddText,
    popupEditText,
    popupDeleteText,
    popup3DFilledLine,
    kPopupTextCount
};
using PopupTexts = std::array<std::string, kPopupTextCount>;
// "<Zoom>" and the other placeholders a window starts with.
PopupTexts PlaceholderPopupTexts();

enum class PopupAction {
    none,         // a read-out line
    command,      // a zoom or graph-type command
    selectGraph,  // brings `slot` to the front
    addText,
    editText,
    deleteText,
};

struct PopupItem {
    std::string text;
    bool checked = false;
    bool enabled = true;
    bool separator = false;
    PopupAction action = PopupAction::none;
    int command = 0;
    int slot = -1;
    bool submenu = false;
    std::vector<PopupItem> children;
};

// What the menu shows; the window fills it when the right button goes down.
struct PopupMenuState {
    int xAxisMode = 0;
    int mouseMode = 0;
    int graphType = 0;
    int tableDateMode = 1;
    std::string dayName;
    std::string timeText;
    std::string dateText;
    bool valueFound = false;
    std::string valueText;
    std::string unitsText;
    std::string legendText;
    // Order-list entries in use: slot and series name, the active series first.
    std::vector<std::pair<int, std::string>> series;
    int shownCount = 8;
    bool textMenu = false;       // text annotations and the text menu are on
    bool textHit = false;        // the click hit a text of the active series
    bool textDialogs = false;    // the window can add and edit texts
};

std::vector<PopupItem> BuildGraphPopupMenu(const PopupMenuState& state, const PopupTexts& texts);
