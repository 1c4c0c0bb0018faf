#pragma once
// The export commands: Export Data, Export Data Table, Open Data Table as CSV or text and the
// export button's pop-up, and the export of series the table pane calls. They need the export
// right.
#include "graphs/tables/TableExport.h"

class AppContext;
class CCommandActions;
class IFrameServices;
class ISaveFileChooser;

class CExportCommands {
public:
    CExportCommands(IFrameServices& frame, AppContext& context);
    CExportCommands(const CExportCommands&) = delete;
    CExportCommands& operator=(const CExportCommands&) = delete;

    void Register(CCommandActions& commands);

    void OnExportData();
    void OnExportDataTable();
    void OnOpenTableAsCsv();
    void OnOpenTableAsText();
    // The table written whole to "tstempexport.csv" or ".txt" in the user's own folder, then
    // opened with the program registered for it; true when opened.
    bool OpenTableWithShell(bool csv);
    void OnExportMenu();
    // The table pane's export of a series in Tabular Data: through the active graph window.
    SeriesExport SeriesExporter();
    // The save step of the export commands; null: the file dialog.
    void SetSaveFileChooser(ISaveFileChooser* chooser) { saveFileChooser_ = chooser; }

private:
    bool MayExport() const;
    template <typename Command>
    bool RunExport(Command&& command);

    IFrameServices& frame_;
    AppContext& context_;
    ISaveFileChooser* saveFileChooser_ = nullptr;
};
