/*
 * Runs the export commands from a context that the main frame fills in. Each command first checks
 * the right and the pieces it needs. It then either shows the export dialog, or chooses the rows
 * and a path and lets the table view write the file. The table-opening command makes a private
 * folder under the user's cache location, writes a fixed-name file there and hands it to the
 * desktop's default program. Folder and open failures are reported through the context's prompts,
 * while a cancelled dialog or chooser just returns false.
 */
#include "analysis/export/ExportCommands.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

#include "analysis/dialogs/ExportDataDlg.h"
#include "analysis/dialogs/ExportGridDialog.h"
#include "analysis/dialogs/SaveFileChooser.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/export/ExportWindow.h"
#include "datastore/words/TextFormat.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int kExportDataWord = 800;
constexpr int kExportTableWord = 1353;
constexpr int kOpenCsvWord = 1354;
constexpr int kOpenTextWord = 1355;
constexpr int kNotOpenedWord = 1498;
constexpr int kNoTableFolderWord = 1512;
constexpr int kNoCacheFolderWord = 1567;

// The span of the table rows: the grid dialog's visible span, else all rows. False when the
// user cancelled the dialog.
bool ChooseTableRows(const ExportCommandContext& context, int32_t& start, int32_t& end)
{
    // Both set to -1 means all rows. That value stays when no grid dialog is shown, or when the
    // dialog's whole span is chosen.
    start = end = -1;
    // Outside the table modes, or with no graph window, there is no span to choose, so all rows
    // are used without asking.
    if (!context.view->IsDataTableMode() || !context.window) return true;
    CExportGridDialog dialog(*context.window, nullptr, context.words, context.parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (dialog.VisibleChosen()) {
        start = dialog.ChosenStart();
        end = dialog.ChosenEnd();
    }
    return true;
}

std::error_code MakePrivateFolder(const std::string& folder)
{
    std::error_code error;
    // create_directories gives no error for a folder that already exists, so the chmod that
    // follows also tightens an existing folder.
    std::filesystem::create_directories(folder, error);
    // A failed chmod turns its errno into the returned error, so the caller reports it like a
    // failed creation.
    if (!error && ::chmod(folder.c_str(), 0700) != 0) error = std::error_code(errno, std::generic_category());
    return error;
}

QString MenuText(const CWordTable& words, int word, const std::string& title)
{
    // The word's text is a format whose only argument is the table title. The result is converted
    // to a QString through the code page.
    return CodePageText(FormatText(words.GetText(word), {title}));
}

}  // namespace

void OnExportData(const ExportCommandContext& context)
{
    // The dialog works on the active series, so without one, or without the right, a chooser or a
    // window, nothing is shown.
    if (!context.allowed || !context.chooser || !context.window || !context.window->GetSeries(-1)) return;
    CExportDataDlg dialog(*context.window, nullptr, context.typeIcon, context.settings, context.sliLetter1,
                          context.sliLetter2, *context.chooser, context.words, context.prompts, context.parent);
    dialog.exec();
}

bool OnExportDataTable(const ExportCommandContext& context)
{
    if (!context.allowed || !context.view || !context.chooser) return false;
    int32_t start = -1, end = -1;
    // A cancelled span dialog ends the command before the save chooser appears.
    if (!ChooseTableRows(context, start, end)) return false;
    // An empty path means the user cancelled the chooser, and nothing is written.
    const QString path = context.chooser->ChooseSaveFile(context.parent, "txt", "Text (*.txt)", QString());
    if (path.isEmpty()) return false;
    return context.view->ExportTable(path.toStdString(), false, start, end);
}

std::string UserTableFolder(const ExportCommandContext& context)
{
    // If Qt knows no cache location, the empty name reaches TableFolderIn, which reports it.
    return TableFolderIn(context, QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString());
}

std::string TableFolderIn(const ExportCommandContext& context, const std::string& cacheFolder)
{
    if (cacheFolder.empty()) {
        context.prompts.Error(context.words.GetText(kNoCacheFolderWord), "Error");
        return {};
    }
    // The subfolder is fixed, so every call reuses the same folder and the same table file names.
    const std::string folder = cacheFolder + "/tarnel/tables";
    const std::error_code error = MakePrivateFolder(folder);
    if (!error) return folder;
    context.prompts.Error(FormatText(context.words.GetText(kNoTableFolderWord), {folder, error.message()}), "Error");
    return {};
}

bool OpenTableWithShell(const ExportCommandContext& context, bool csv, const std::string& userFolder)
{
    if (!context.allowed || !context.view || userFolder.empty()) return false;
    int32_t start = -1, end = -1;
    if (!ChooseTableRows(context, start, end)) return false;
    // The name is fixed per kind, so each open writes over the previous table file of that kind.
    const std::string path = userFolder + (csv ? "/tstempexport.csv" : "/tstempexport.txt");
    if (!context.view->ExportTable(path, csv, start, end)) return false;
    // openUrl hands the file to the program registered for its type. Its false is the only failure
    // reported here, since a failed write was already told by the view.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)))) return true;
    context.prompts.Error(FormatText(context.words.GetText(kNotOpenedWord), {path}), "Error");
    return false;
}

void ShowExportMenu(const QPoint& at, const std::string& tableTitle, QAction* exportData, QAction* exportTable,
                    QAction* openCsv, QAction* openText, const CWordTable& words, QWidget* parent)
{
    QMenu menu(parent);
    // Each entry copies its command's enabled state at the moment the menu opens, and forwards a
    // click to the command's trigger. A null command gives a disabled entry that does nothing.
    auto add = [&menu](const QString& text, QAction* command) {
        QAction* item = menu.addAction(text);
        item->setEnabled(command && command->isEnabled());
        if (command) QObject::connect(item, &QAction::triggered, command, &QAction::trigger);
    };
    add(WordText(words, kExportDataWord), exportData);
    add(MenuText(words, kExportTableWord, tableTitle), exportTable);
    menu.addSeparator();
    add(MenuText(words, kOpenCsvWord, tableTitle), openCsv);
    add(MenuText(words, kOpenTextWord, tableTitle), openText);
    // exec blocks until the menu closes. The entries and their connections end with the local
    // menu.
    menu.exec(at);
}
