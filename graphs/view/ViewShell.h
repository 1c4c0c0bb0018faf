#pragma once
// What the view of a graph window asks of the main frame, its child frame and its document.
// The shell implements it for each view; tests record the calls.
#include <QIcon>
#include <cstdint>
#include <optional>
#include <string>

#include "datastore/settings/DisplaySettings.h"
#include "graphs/datawindow/GraphShell.h"
#include "graphs/series/ChannelFileSet.h"
#include "graphs/tables/TableSettings.h"

class CStatusTimes;

// The configuration values the view passes on, read by the shell when the view asks: those a
// file-set load reads, and the display's.
struct ViewSettings : FileSetSettings {
    DisplaySettings display;
    GraphOptions graphOptions;
    TableSettings tables;
    // The document's default volume unit: flow totals in the status panes.
    std::optional<VolumeUnit> defaultVolumeUnit;

    ViewSettings() { ResetDisplayDefaults(display); ResetGraphOptions(graphOptions); }
    // Bit 1 of the display option bits.
    bool StatusValuesOn() const { return (display.U8(DisplaySettings::kOptionBits) & 0x02) != 0; }
};

// The words, prompts, units, wait message and damaged-file report come with the file-set
// loader's part.
class IViewShell : public IFileSetShell {
public:
    virtual ViewSettings Settings() const = 0;
    FileSetSettings SettingsForFileSets() const final { return Settings(); }

    // Main frame: an image of its icon list, the channel-dependent menu texts and its first
    // status pane.
    virtual QIcon Icon(int index) const = 0;
    virtual void UpdateChannelMenuItems() = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    // What the main frame shares with every window it shows: its hooks for the graph pane,
    // and the times the tables last wrote to its status bar.
    virtual GraphShellLinks GraphLinks() = 0;
    virtual CStatusTimes& StatusTimes() = 0;

    // Child frame: whether the view stands in one, its status panes 1, 3, 5 and 7, the label
    // of pane 6, pane 9 with its state, the status bar shown by the display settings, and the
    // frame brought to the front as the active window.
    virtual bool HasFrame() const = 0;
    virtual void SetPaneText(int pane, const std::string& text) = 0;
    virtual void SetPane6Label(const std::string& text) = 0;
    virtual void SetPane9Text(const std::string& text, int state) = 0;
    virtual void UpdateStatusBarVisibility() = 0;
    virtual void BringToFront() = 0;
};
