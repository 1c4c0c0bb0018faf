/*
 * Builds the menu bar as a tree of MenuEntry values. Each item names a command id, the word number
 * of its text, whether that text is tabbed, and optionally a bitmap. Popups carry their child
 * entries, and four of them name the MenuPopup whose computed state greys the whole popup. The
 * table holds numbers only; MenuText looks the words up later. The accelerator list and the
 * numbered-entry text are separate helpers.
 */
#include "shell/frame/MenuTable.h"

#include "datastore/words/WordTable.h"
#include "shell/frame/CommandIds.h"

namespace {

// Leaves kind at the MenuEntry default, which separates plain items from the separator and popup
// kinds.
MenuEntry Item(int id, int word, bool tab = false, int bitmap = 0)
{
    MenuEntry e;
    e.id = id;
    e.word = word;
    e.tab = tab;
    e.bitmap = bitmap;
    return e;
}

MenuEntry Separator()
{
    MenuEntry e;
    e.kind = MenuEntry::separator;
    return e;
}

// A popup without a state is never greyed as a whole; only its items are.
MenuEntry Popup(int word, std::vector<MenuEntry> entries, std::optional<MenuPopup> state = std::nullopt, int bitmap = 0)
{
    MenuEntry e;
    e.kind = MenuEntry::popup;
    e.word = word;
    e.entries = std::move(entries);
    e.state = state;
    e.bitmap = bitmap;
    return e;
}

}  // namespace

std::vector<MenuEntry> MenuBarTable(int startMode)
{
    using namespace cmd;
    std::vector<MenuEntry> file = {
        Item(kOpenDataFile, 1290, true, 374), Item(kOpenLastDownload, 796), Item(kOpenTemporaryManualFile, 797),
        Separator(), Item(kSaveGraph, 802, true, 375)};
    // Save Edited Data is added only in start mode 7, directly after Save Graph.
    if (startMode == 7) file.push_back(Item(kSaveEditedData, 801));
    // Appended after the optional item, so print, recent files and exit always close the File
    // menu.
    file.insert(file.end(), {Separator(), Item(kPrint, 697, true, 376), Item(kPrintPreview, 698), Item(kPrintSetup, 12),
                             Separator(), Item(kRecentCommandFirst, 1425), Separator(), Item(kExit, 8)});

    std::vector<MenuEntry> zoomRegions;
    // Region items take consecutive words from 1305; for example, id kZoomRegionFirst + 2 gets
    // word 1307.
    for (int id = kZoomRegionFirst; id <= kZoomRegionLast; ++id) zoomRegions.push_back(Item(id, 1305 + id - kZoomRegionFirst));

    // kFlowToVolume has word -1, so MenuText gives it no text and only the text ComputeMenuState
    // sets names it.
    return {
        Popup(5, file),
        Popup(1221, {Item(kDownloadWizard, 1224, false, 377), Item(kConfigureLoggerWizard, 1225),
                     Item(kAdvancedDownload, 1226)}),
        Popup(1222,
              {Popup(791,
                     {Item(kZoomX, 837), Item(kZoomY, 838), Item(kZoomXY, 839), Item(kZoomOut, 840), Item(kZoomFull, 841)},
                     std::nullopt, 379),
               Popup(1400, zoomRegions), Separator(),
               Popup(684, {Item(kGraphTypePoints, 685), Item(kGraphTypeLine, 686), Item(kGraphTypeFilledLine, 687),
                           Item(kGraphType3DLine, 688), Item(kGraphType3DFilledLine, 1443),
                           Item(kGraphType3DRibbon, 734), Item(kGraphTypeBar, 689), Item(kGraphType3DBar, 690)}),
               Separator(), Item(kGraphTitles, 804, false, 385), Item(kEnterText, 805), Item(kEditText, 806),
               Item(kDataSourceMemo, 821), Separator(), Item(kMaskGraphs, 812), Item(kRemoveGraphItem, 798, false, 380),
               Item(kRemoveAllGraphs, 1220), Separator(), Item(kCopyGraph, 807, true)},
              MenuPopup::graphOptions),
        Popup(1223,
              {Popup(1417,
                     {Item(kCursorValues, 1227), Item(kTabularData, 814), Item(kTabularAllData, 1268),
                      Item(kDataSummary, 815), Item(kAllDataSummary, 1408), Item(kStatistics, 813),
                      Item(kStatisticsAll, 1445), Item(kReport, 1281)},
                     std::nullopt, 386),
               Separator(), Item(kUnitsLimits, 1279, false, 387), Item(kTransducers, 976), Item(kTimes, 1280),
               Item(kScaling, 914), Separator(), Item(kLoggerParameters, 822, false, 389), Separator(),
               Popup(1409, {Item(kBadDataFlags, 1410), Item(kHighlightDataFlags, 1411)}, MenuPopup::dataFlags, 388),
               Separator(), Item(kExportData, 800, false, 390), Item(kExportDataTable, 1353), Item(kOpenTableAsCsv, 1354),
               Item(kOpenTableAsText, 1355)},
              MenuPopup::dataOptions),
        Popup(1278,
              {Item(kDeriveGraph, 816, false, 391), Item(kFrequencyDistribution, 817), Item(kBandsDistribution, 818),
               Item(kPerformanceGraph, 819), Item(kPipeTest, 820), Separator(), Item(kMerge, 1274),
               Popup(1270, {Item(kDailyOverlay, 1271), Item(kWeeklyOverlay, 1272), Item(kFourWeeklyOverlay, 1273)}),
               Separator(), Item(kFlowToVolume, -1), Item(kSummaryGraph, 1429)},
              MenuPopup::special),
        Popup(699, {Item(kConfiguration, 700, false, 392), Item(kAdvancedConfiguration, 701)}),
        Popup(6, {Item(32919, 136), Item(32920, 137), Item(32921, 138), Item(32922, 591), Item(32923, 593),
                  Item(32924, 146), Item(32925, 148), Item(kStartOffice, 781)}),
        Popup(793, {Item(kNewWindow, 825, true, 381), Item(kCloseWindow, 826), Item(kCloseAll, 827), Separator(),
                    Item(kCascade, 823, false, 384), Item(kTileHorizontally, 1276, false, 383),
                    Item(kTileVertically, 1277, false, 382)}),
        Popup(7, {Item(kHelpTopics, 9, false, 393), Item(kTechnicalSupport, 11), Separator(), Item(kAbout, 828)}),
    };
}

const std::vector<Accelerator>& AcceleratorTable()
{
    // Built once on first use. kCopyGraph is bound to two shortcuts, Ctrl+X and Ctrl+C.
    static const std::vector<Accelerator> table = {
        {cmd::kFileNew, "Ctrl+N"},  {cmd::kOpenDataFile, "Ctrl+O"}, {cmd::kSaveGraph, "Ctrl+S"},
        {cmd::kPrint, "Ctrl+P"},    {cmd::kCopyGraph, "Ctrl+X"},    {cmd::kCopyGraph, "Ctrl+C"},
        {cmd::kHelpF1, "F1"},       {cmd::kHelpIndex, "Shift+F1"},
    };
    return table;
}

std::string MenuText(const MenuEntry& entry, const CWordTable& words)
{
    // A negative word number yields empty text without consulting the word table.
    if (entry.word < 0) return std::string();
    if (entry.tab) return words.GetTextString(entry.word);
    return words.GetText(entry.word);
}

// The ampersand makes the digit after it the mnemonic: 3 gives "&3", 10 gives "1&0" with 0 as the
// mnemonic, and numbers from 11 upward get no mnemonic.
std::string EntryNumberText(int number)
{
    if (number < 10) return "&" + std::to_string(number);
    if (number == 10) return "1&0";
    return std::to_string(number);
}
