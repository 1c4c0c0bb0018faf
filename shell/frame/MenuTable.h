#pragma once
// The menu bar as a table: popups by position, items by command id with the word of their
// text, and the bitmaps and accelerators of the main frame.
#include <optional>
#include <vector>

#include "shell/frame/MenuState.h"

class CWordTable;

struct MenuEntry {
    enum Kind { item, separator, popup };
    Kind kind = item;
    int id = 0;                         // items
    int word = -1;                      // items and popups; -1: no text of its own
    bool tab = false;                   // text with its tab before the accelerator
    int bitmap = 0;                     // 0: none
    std::optional<MenuPopup> state;     // popups whose state the menu rules set
    std::vector<MenuEntry> entries;     // popups
};

// The nine popups of the menu bar, positions 0 to 8. Save Edited Data is listed only for
// the edit-data start mode (7).
std::vector<MenuEntry> MenuBarTable(int startMode);

struct Accelerator {
    int id;
    const char* keys;  // QKeySequence portable text
};
// The accelerators of commands the frame handles; the framework's edit and pane ids have none.
const std::vector<Accelerator>& AcceleratorTable();

// The text of an item's word: with `tab`, the word's backslash-t becomes a tab.
std::string MenuText(const MenuEntry& entry, const CWordTable& words);

// The number in front of a listed entry (recent commands, open windows) with its access key:
// "&1" to "&9", "1&0", then "11" and on without one, so no two entries share a key.
std::string EntryNumberText(int number);
