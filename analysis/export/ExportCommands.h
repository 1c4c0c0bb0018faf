#pragma once
// The export commands below the main frame: Export Data, Export Data Table, Open Data Table
// as CSV or text, and the export pop-up menu. The main frame binds its command ids to these.
#include <QIcon>
#include <QPoint>
#include <cstdint>
#include <string>

#include "analysis/export/ExportWriters.h"

class IExportWindow;
class ISaveFileChooser;
class QAction;
class QWidget;

// The view's table as the table commands see it.
class ITableExportView {
public:
    virtual ~ITableExportView() = default;
    // Table modes 1 to 4.
    virtual bool IsDataTableMode() const = 0;
    // Writes the table's rows from start to end (both -1: all rows) as text or CSV through
    // one replacing write; false, with any old file left as it was, when that failed.
    virtual bool ExportTable(const std::string& path, bool csv, int32_t start, int32_t end) = 0;
    virtual std::string GetTableTitle() const = 0;
};

class CWordTable;
class IPrompts;

struct ExportCommandContext {
    ExportCommandContext(const CWordTable& words, IPrompts& prompts) : words(words), prompts(prompts) {}

    const CWordTable& words;
    // Where a table file that no program opened, or a table folder that could not be made, is
    // reported with its path.
    IPrompts& prompts;
    bool allowed = false;                      // right (3,12)
    const IExportWindow* window = nullptr;     // the active graph window, or none
    ITableExportView* view = nullptr;          // the active view's table, or none
    ExportSettings settings;
    char sliLetter1 = 'A';
    char sliLetter2 = 'W';
    QIcon typeIcon;
    ISaveFileChooser* chooser = nullptr;
    QWidget* parent = nullptr;
};

// Export Data: the export dialog on the active series. The caller hides the cursor line
// meanwhile.
void OnExportData(const ExportCommandContext& context);
// Export Data Table: the span, then a text file that replaces the chosen one only when whole.
// True when a file was written.
bool OnExportDataTable(const ExportCommandContext& context);
// Open Data Table as CSV or text: "tstempexport.csv" or ".txt" written whole in the user's
// own folder, then opened with the program registered for it. True when opened; a table the
// view could not write has been told by the view. An empty folder (one that could not be
// made, and was told) does nothing.
bool OpenTableWithShell(const ExportCommandContext& context, bool csv, const std::string& userFolder);
// The user's own folder for the table files (mode 0700), made when missing; empty, after the
// folder and why were told through the context's prompts, when it cannot be made.
std::string UserTableFolder(const ExportCommandContext& context);
// The table folder under a folder for cached files, as UserTableFolder; with no such folder
// known (an empty name) that is told instead.
std::string TableFolderIn(const ExportCommandContext& context, const std::string& cacheFolder);

// The export pop-up at a point: the four commands' actions with the table title in the texts
// of the table entries; an entry triggers its action.
void ShowExportMenu(const QPoint& at, const std::string& tableTitle, QAction* exportData, QAction* exportTable,
                    QAction* openCsv, QAction* openText, const CWordTable& words, QWidget* parent);
