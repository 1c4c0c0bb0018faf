/*
 * Checks the pop-up menu a graph window builds from a PopupMenuState and a table of texts. It
 * covers which submenus appear and in what order, which items are checked, enabled or set apart by
 * separators, and what the cursor read-out lists for each date mode. It also checks that the
 * shipped English words give each item of one menu its own access key. BuildGraphPopupMenu is
 * called directly on a state and a text table, and items are located by the texts
 * PlaceholderPopupTexts supplies.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "graphs/datawindow/PaneSettings.h"
#include "graphs/window/interaction/GraphPopupMenu.h"
#include "graphs/window/GraphWnd.h"
#include "support/EnglishWords.h"
#include "graphs/window/interaction/MouseModeController.h"
#include "graphs/window/plot/GraphTicks.h"

namespace {

// Returns the first item whose text matches exactly, or null if none does. The tests dereference
// the result, so a missing submenu fails there.
const PopupItem* Find(const std::vector<PopupItem>& items, const std::string& text)
{
    for (const PopupItem& item : items)
        if (item.text == text) return &item;
    return nullptr;
}

// Flattens one menu level into strings, with separators as "---", so whole menus compare as lists.
std::vector<std::string> Texts(const std::vector<PopupItem>& items)
{
    std::vector<std::string> out;
    for (const PopupItem& item : items) out.push_back(item.separator ? "---" : item.text);
    return out;
}

// A state with one series, Flow in slot 0, and every other field at its default.
PopupMenuState OneSeries()
{
    PopupMenuState s;
    s.series = {{0, "Flow"}};
    return s;
}

}  // namespace

// With the text menu on, time mode lists five submenus in a fixed order. X-Y mode without the text
// menu drops Zoom and Text and offers only points and line as types.
TEST(GraphPopupMenu, TopLevelHoldsTheSubmenusInOrder)
{
    const PopupTexts t = PlaceholderPopupTexts();
    PopupMenuState s = OneSeries();
    s.textMenu = true;
    EXPECT_EQ(Texts(BuildGraphPopupMenu(s, t)),
              (std::vector<std::string>{"<Cursor Position>", "<Zoom>", "<Graph Type>", "<Graph Select>", "<Text>"}));
    s.textMenu = false;
    s.xAxisMode = xAxisXY;
    const std::vector<PopupItem> xy = BuildGraphPopupMenu(s, t);
    EXPECT_EQ(Texts(xy), (std::vector<std::string>{"<Cursor Position>", "<Graph Type>", "<Graph Select>"}));
    EXPECT_EQ(Texts(Find(xy, "<Graph Type>")->children), (std::vector<std::string>{"<Points>", "<Line>"}));
    // A submenu without a text is left out.
    PopupTexts noZoom = t;
    // An emptied text drops its submenu, leaving Cursor Position, Graph Type and Graph Select.
    noZoom[popupZoom].clear();
    s.xAxisMode = xAxisTime;
    const std::vector<PopupItem> withoutZoom = BuildGraphPopupMenu(s, noZoom);
    EXPECT_EQ(Find(withoutZoom, "<Zoom>"), nullptr);
    EXPECT_EQ(withoutZoom.size(), 3u);
}

TEST(GraphPopupMenu, TheCurrentTypeAndTheArmedZoomAreChecked)
{
    const PopupTexts t = PlaceholderPopupTexts();
    // Pairs a type code with the item that must be checked for it. Bars with gaps check the plain
    // bar item, and the code 1 checks no item at all.
    const std::pair<int, const char*> types[] = {
        {graphLine, "<Line>"},        {graph3DRibbon, "<3D Ribbon>"}, {graphFilledLine, "<Filled Line>"},
        {graphBar, "<Bar>"},          {graphBarGaps, "<Bar>"},        {graph3DBar, "<3D Bar>"},
        {graph3DBarGaps, "<3D Bar>"}, {graphPoints, "<Points>"},      {graph3DLine, "<3D Line>"},
        {graph3DFilledLine, "<3D Filled_Line>"}, {1, nullptr}};
    for (const auto& [type, checked] : types) {
        SCOPED_TRACE(type);
        PopupMenuState s = OneSeries();
        s.graphType = type;
        const std::vector<PopupItem> menu = BuildGraphPopupMenu(s, t);
        const std::vector<PopupItem>& items = Find(menu, "<Graph Type>")->children;
        EXPECT_EQ(Texts(items), (std::vector<std::string>{"<Points>", "<Line>", "<Filled Line>", "<3D Line>",
                                                          "<3D Filled_Line>", "<3D Ribbon>", "<Bar>", "<3D Bar>"}));
        // An item is checked only when its text equals the expected one. A null expectation leaves
        // every item unchecked.
        for (const PopupItem& item : items) EXPECT_EQ(item.checked, checked && item.text == checked) << item.text;
    }
    // Armed and dragging check the same zoom item, and idle checks none.
    const std::pair<int, const char*> zooms[] = {{mouseZoomXArmed, "<Zoom X>"},    {mouseZoomXDragging, "<Zoom X>"},
                                                 {mouseZoomYArmed, "<Zoom Y>"},    {mouseZoomYDragging, "<Zoom Y>"},
                                                 {mouseZoomXYArmed, "<Zoom XY>"},  {mouseZoomXYDragging, "<Zoom XY>"},
                                                 {mouseIdle, nullptr}};
    for (const auto& [mode, checked] : zooms) {
        PopupMenuState s = OneSeries();
        s.mouseMode = mode;
        const std::vector<PopupItem> menu = BuildGraphPopupMenu(s, t);
        for (const PopupItem& item : Find(menu, "<Zoom>")->children)
            EXPECT_EQ(item.checked, checked && item.text == checked) << mode << " " << item.text;
    }
}

TEST(GraphPopupMenu, GraphSelectListsTheOrderListWithASeparatorAfterTheShownSeries)
{
    const PopupTexts t = PlaceholderPopupTexts();
    PopupMenuState s = OneSeries();
    // With one series, Graph Select is a plain disabled item rather than a submenu.
    const std::vector<PopupItem> single = BuildGraphPopupMenu(s, t);
    const PopupItem* one = Find(single, "<Graph Select>");
    ASSERT_NE(one, nullptr);
    EXPECT_FALSE(one->submenu);
    EXPECT_FALSE(one->enabled);

    // Entries follow the order list as given, and each label shows the slot plus 1, so slot 2
    // reads "3 - Pressure". shownCount 2 puts the separator after the first two entries.
    s.series = {{2, "Pressure"}, {0, "Flow"}, {1, "Rain"}};
    s.shownCount = 2;
    const std::vector<PopupItem> menu = BuildGraphPopupMenu(s, t);
    const PopupItem* select = Find(menu, "<Graph Select>");
    ASSERT_TRUE(select->submenu);
    EXPECT_EQ(Texts(select->children), (std::vector<std::string>{"3 - Pressure", "1 - Flow", "---", "2 - Rain"}));
    // Only the first entry of the list is checked.
    EXPECT_TRUE(select->children[0].checked);
    EXPECT_FALSE(select->children[1].checked);
    // An entry past the separator still selects, carrying its own slot, 1 for Rain.
    EXPECT_EQ(select->children[3].action, PopupAction::selectGraph);
    EXPECT_EQ(select->children[3].slot, 1);
}

TEST(GraphPopupMenu, CursorPositionShowsDayDateTimeAndValue)
{
    const PopupTexts t = PlaceholderPopupTexts();
    struct Case {
        int dateMode;
        const char* units;
        std::vector<std::string> items;
    } cases[] = {
        {1, "l/s", {"Tuesday", "04/03/2025  10:15:00", "12.5  l/s"}},
        {2, "", {"Tuesday", "10:15:00", "Flow - l/s", "12.5"}},
        {0, "l/s", {"10:15:00", "12.5  l/s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dateMode);
        PopupMenuState s = OneSeries();
        s.tableDateMode = c.dateMode;
        s.dayName = "Tuesday";
        s.dateText = "04/03/2025";
        s.timeText = "10:15:00";
        s.valueFound = true;
        s.valueText = "12.5";
        s.unitsText = c.units;
        s.legendText = "Flow - l/s";
        const std::vector<PopupItem> menu = BuildGraphPopupMenu(s, t);
        const PopupItem* cursor = Find(menu, "<Cursor Position>");
        EXPECT_EQ(Texts(cursor->children), c.items);
        // Every read-out item is disabled.
        for (const PopupItem& item : cursor->children) EXPECT_FALSE(item.enabled) << "read-outs choose nothing";
    }
}

TEST(GraphPopupMenu, TextCommandsFollowTheHitAndTheWindowsDialogs)
{
    const PopupTexts t = PlaceholderPopupTexts();
    PopupMenuState s = OneSeries();
    s.textMenu = true;
    // Without a text under the pointer, only Add Text is offered.
    const std::vector<PopupItem> missed = BuildGraphPopupMenu(s, t);
    EXPECT_EQ(Texts(Find(missed, "<Text>")->children), (std::vector<std::string>{"<Add Text>"}));
    s.textHit = true;
    std::vector<PopupItem> menu = BuildGraphPopupMenu(s, t);
    const std::vector<PopupItem>& items = Find(menu, "<Text>")->children;
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"<Add Text>", "<Edit Text>", "<Delete Text>"}));
    // Without dialogs behind them Add and Edit are greyed; Delete works at every level.
    EXPECT_FALSE(items[0].enabled);
    EXPECT_FALSE(items[1].enabled);
    EXPECT_TRUE(items[2].enabled);
    EXPECT_EQ(items[2].action, PopupAction::deleteText);
    s.textDialogs = true;
    menu = BuildGraphPopupMenu(s, t);
    EXPECT_TRUE(Find(menu, "<Text>")->children[0].enabled);
    EXPECT_TRUE(Find(menu, "<Text>")->children[1].enabled);
}

namespace {

// The access key of a menu text: the letter after a single '&', upper-cased; 0 without one.
char AccessKey(const std::string& text)
{
    // A doubled ampersand is a literal one and is skipped through ++i. A lone ampersand as the
    // last character is never read because the loop stops one short of the end. For example, "Zoom
    // &X" gives 'X' and "A&&B" gives 0.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return char(std::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

void ExpectOwnAccessKeys(const std::vector<PopupItem>& items, const std::string& menu)
{
    // Maps each key to the first item text that used it. A failed emplace means a second item has
    // the same key.
    std::map<char, std::string> taken;
    for (const PopupItem& item : items) {
        const char key = AccessKey(item.text);
        if (key && !taken.emplace(key, item.text).second)
            ADD_FAILURE() << "\"" << item.text << "\" and \"" << taken[key] << "\" share their key in " << menu;
        // Recursion starts a new map, so keys need only differ within each submenu, not across
        // submenus.
        if (item.submenu) ExpectOwnAccessKeys(item.children, item.text);
    }
}

}  // namespace

// The pop-up menu in the words the program ships: no two items of one menu or submenu share an
// access key.
TEST(GraphPopupMenu, EachItemOfAMenuHasItsOwnAccessKey)
{
    // Keeps the English word table in force for the span of the test.
    const ScopedEnglishWords english;
    PopupMenuState s;
    // Two series, a hit text with dialogs and a found value make the menu show as many items as it
    // can, so the most keys are compared.
    s.series = {{0, "Flow"}, {1, "Pressure"}};
    s.textMenu = true;
    s.textHit = true;
    s.textDialogs = true;
    s.valueFound = true;
    const std::vector<PopupItem> menu = BuildGraphPopupMenu(s, PanePopupTexts(english.Table()));
    // At least five top-level items means every submenu is present.
    ASSERT_GE(menu.size(), 5u);
    ExpectOwnAccessKeys(menu, "the pop-up menu");
}
