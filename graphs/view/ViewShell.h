#pragma once
// What the view of a graph window asks of the main frame, its child frame and its document.
// The shell implements it for each view; tests record the calls.
#include <QIcon>
#include <cstdint>
#include <optional>
#include <string>

#include "datastore/locations/LocationDb.h"
#include "datastore/channels/TimeValueFile.h"
#include "datastore/settings/DisplaySettings.h"
#include "graphs/datawindow/GraphShell.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/tables/TableSettings.h"

class CDamagedFiles;
class CStatusTimes;
class CUnitTable;
class CWordTable;
class IPrompts;

// The configuration values the view passes on, read by the shell when the view asks.
struct ViewSettings {
    DisplaySettings display;
    GraphOptions graphOptions;
    SeriesSettings series;
    TableSettings tables;
    std::string timeZoneLabel;  // every series' source name
    // The document's default volume unit: flow totals in the status panes.
    std::optional<VolumeUnit> defaultVolumeUnit;
    // Where logger file sets find their site: the location database and the time/value files.
    DatabaseSourceSettings locations;
    std::string locationDbName;  // empty: the default name
    LocationDefaults locationDefaults;
    TimeValueSettings timeValues;

    ViewSettings() { ResetDisplayDefaults(display); ResetGraphOptions(graphOptions); }
    // Bit 1 of the display option bits.
    bool StatusValuesOn() const { return (display.U8(DisplaySettings::kOptionBits) & 0x02) != 0; }
};

class IViewShell {
public:
    virtual ~IViewShell() = default;

    virtual ViewSettings Settings() const = 0;
    // The word table the view's tables read, and the prompts through which the view tells and asks.
    virtual const CWordTable& Words() const = 0;
    virtual IPrompts& Prompts() const = 0;
    // The document's unit table, null when it has none.
    virtual const CUnitTable* UnitTable() const = 0;

    // Main frame: an image of its icon list, the channel-dependent menu texts, its series
    // combo filled again from the active view, and its first status pane.
    virtual QIcon Icon(int index) const = 0;
    virtual void UpdateChannelMenuItems() = 0;
    virtual void RefreshSeriesCombo() = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    // What the main frame shares with every window it shows: its hooks for the graph pane,
    // and the times the tables last wrote to its status bar.
    virtual GraphShellLinks GraphLinks() = 0;
    virtual CStatusTimes& StatusTimes() = 0;

    // Child frame: whether the view stands in one, its status panes 1, 3, 5 and 7, the label
    // of pane 6, pane 9 with its state, and the status bar shown by the display settings.
    virtual bool HasFrame() const = 0;
    virtual void SetPaneText(int pane, const std::string& text) = 0;
    virtual void SetPane6Label(const std::string& text) = 0;
    virtual void SetPane9Text(const std::string& text, int state) = 0;
    virtual void UpdateStatusBarVisibility() = 0;

    // The period of a high-rate file too long to show whole: the first reading and the count
    // chosen among calendar periods (the dialog has no Cancel).
    virtual void ChooseHighRatePeriod(int32_t firstTime, int32_t intervalHundredths, int32_t readingCount,
                                      int32_t& firstReading, int32_t& chosenCount) = 0;
    // A message that stays on screen while one channel loads.
    virtual void ShowWaitMessage(const std::string& text) = 0;
    virtual void CloseWaitMessage() = 0;
    // The files a load left out or found damaged, told to the user in one message.
    virtual void TellDamagedFiles(CDamagedFiles& damaged) = 0;
};
