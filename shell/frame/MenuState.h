#pragma once
// The state of every menu item and toolbar button, worked out from the active graph window,
// its series and the user's rights. Each rule that names an item must allow it for the
// item to be enabled, so the order the rules are written in cannot matter.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "datastore/users/Rights.h"
#include "shell/frame/ChildWindowType.h"

// The popups whose state the rules set.
enum class MenuPopup { graphOptions, dataOptions, special, dataFlags };

struct MenuStateInput {
    bool hasChild = false;
    bool hasView = false;
    ChildWindowType type = childEmpty;
    bool hasGraphs = false;        // the active view holds a series
    bool hasActiveSeries = false;  // the active graph window has an active slot
    int32_t categoryCode = 0;      // of the active series
    bool bothRateSwitches = false; // of the active series' channel
    bool loggerChannel = false;    // the active series was read from a logger data file with a channel
    bool hasDataPath = false;      // the active series' channel names the data file it came from
    int tableMode = 0;
    int effectiveMouseMode = 0;
    int xAxisMode = 0;             // of the active graph window; 3 is an X-Y graph
    int occupiedSlots = 0;
    bool hasHelpPane = false;
    bool helpShown = false;
    bool loggerSetup = true;       // the logger-parameter library can set up a logger
    std::string tableTitle;
    Rights rights;
    std::function<std::string(int word)> word;
};

struct DataViewChoices {
    bool cursorValues = false;
    bool tabular = false;
    bool summaries = false;
    bool statistics = false;
    bool report = false;
};

struct MenuItemState {
    bool enabled = true;
    std::optional<bool> checked;       // unset: not a check item
    std::optional<std::string> text;   // unset: the text the menu was built with
};

struct MenuState {
    std::map<int, MenuItemState> items;
    std::map<MenuPopup, bool> popups;
    DataViewChoices dataView;
    bool graphToolBars = false;        // graph and font toolbars; otherwise the start toolbar
    std::optional<int> statusWord;     // the word pane 0 shows

    // An item no rule names is enabled.
    bool Enabled(int id) const;
    bool PopupEnabled(MenuPopup popup) const;
};

MenuState ComputeMenuState(const MenuStateInput& in);

// The availability checks of the analysis commands; each false without an active child.
bool CanDerive(const MenuStateInput& in);
bool CanMerge(const MenuStateInput& in);
bool CanSummarise(const MenuStateInput& in);
bool CanDailyOverlay(const MenuStateInput& in);
bool CanWeeklyOverlay(const MenuStateInput& in);
bool CanFourWeeklyOverlay(const MenuStateInput& in);

// The choices of the data-view combo for a window type.
DataViewChoices DataViewChoicesFor(ChildWindowType type);
