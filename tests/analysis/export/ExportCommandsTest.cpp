/*
 * Tests the export commands on fakes: a table view that records each export and writes through
 * CReplacingFile, a save-file chooser that returns a scripted path, and a handler that catches the
 * file URLs opened by the desktop. Modal dialogs and menus are driven by zero-delay timers, which
 * fire inside their event loops. The tests cover the permission check, the data and table export
 * dialogs, writing a temporary table into a private cache folder and opening it, failures that
 * must leave old files alone, and the export menu's entries. The fixture wires one context with
 * the window, view and chooser, and each test changes only the part it checks.
 */
#include "analysis/export/ExportCommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "../export/ExportFixture.h"
#include "analysis/dialogs/ExportDataDlg.h"
#include "analysis/dialogs/ExportGridDialog.h"
#include "analysis/dialogs/SaveFileChooser.h"
#include "datastore/services/ReplacingFile.h"
#include "datastore/words/ProgramWordFiles.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

// Stands in as the desktop's handler for file URLs, so an opened table is recorded instead of
// launched. Q_OBJECT needs the moc output included at the end of this file.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened.push_back(url); }
};

namespace {

// When writes is false, "partial" is written but never committed and false is returned. That is
// how a table left half written is staged.
class FakeTableView : public ITableExportView {
public:
    bool IsDataTableMode() const override { return dataTable; }
    // Writes as the view does, through one replacing write.
    bool ExportTable(const std::string& path, bool csv, int32_t start, int32_t end) override
    {
        calls.push_back({csv, start, end});
        CReplacingFile file(path);
        file.Write(writes ? content : std::string("partial"));
        if (!writes) return false;
        return file.Commit();
    }
    std::string GetTableTitle() const override { return "Tabular Data"; }
    struct Call {
        bool csv;
        int32_t start, end;
    };
    std::vector<Call> calls;
    bool dataTable = false;
    bool writes = true;
    std::string content = "a,b\r\n";
};

class ScriptedChooser : public ISaveFileChooser {
public:
    // Records suffix and filter as "suffix|filter" so a test can check what kind of file was asked
    // for.
    QString ChooseSaveFile(QWidget*, const QString& suffix, const QString& filter, const QString&) override
    {
        asked.push_back(suffix + "|" + filter);
        return answer;
    }
    std::vector<QString> asked;
    QString answer;
};

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Members are built in declaration order: site comes before window, which holds site.get(), and
// words and prompts come before context, which refers to both.
class ExportCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        words.Load(ProgramWordFiles());
        context.allowed = true;
        context.window = &window;
        context.view = &view;
        context.chooser = &chooser;
        // The slot is named by string, so it must stay a slot of UrlCatcher.
        QDesktopServices::setUrlHandler("file", &catcher, "Open");
    }
    void TearDown() override
    {
        // Unregistered so that no handler points at a catcher destroyed with the fixture.
        QDesktopServices::unsetUrlHandler("file");
    }

    CWordTable words;
    TempDir dir;
    ScriptedPrompts prompts;
    FakeTableView view;
    ScriptedChooser chooser;
    UrlCatcher catcher;
    std::unique_ptr<CGraphSeries> site = MakeSiteSeries();
    // This span is what a table export of the visible span must pass to the view.
    CExportWindowValues window = WindowOf({site.get()}, k2315 + 1800, k2315 + 3600);
    ExportCommandContext context{words, prompts};
};

TEST_F(ExportCommands, ExportDataOpensItsDialogOnTheActiveSeriesOnly)
{
    for (bool withWindow : {true, false}) {
        SCOPED_TRACE(withWindow ? "a window" : "no window");
        context.window = withWindow ? &window : nullptr;
        bool dialogSeen = false;
        // Fires only once an event loop runs: inside the dialog's modal loop when there is one,
        // otherwise at the processEvents below. That keeps it from leaking into the next pass.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CExportDataDlg*>(QApplication::activeModalWidget());
            dialogSeen = dialog != nullptr;
            if (dialog) dialog->reject();
        });
        OnExportData(context);
        QApplication::processEvents();
        EXPECT_EQ(dialogSeen, withWindow);
    }
}

TEST_F(ExportCommands, WithoutTheRightNothingRuns)
{
    // With allowed false, each command must return before any dialog, view call or URL open.
    context.allowed = false;
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] { dialogSeen = QApplication::activeModalWidget() != nullptr; });
    OnExportData(context);
    EXPECT_FALSE(OnExportDataTable(context));
    EXPECT_FALSE(OpenTableWithShell(context, true, dir.path()));
    QApplication::processEvents();
    EXPECT_FALSE(dialogSeen);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(catcher.opened.empty());
}

TEST_F(ExportCommands, OpenTableAsCsvWritesInTheUsersFolderAndOpensIt)
{
    ASSERT_TRUE(OpenTableWithShell(context, true, dir.path()));
    ASSERT_EQ(catcher.opened.size(), 1u);
    // The file name is fixed per format inside the given folder, so a later export of the same
    // format writes over it.
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(QString::fromStdString(dir / "tstempexport.csv")));
    EXPECT_EQ(Read(dir / "tstempexport.csv"), "a,b\r\n");
    ASSERT_EQ(view.calls.size(), 1u);
    EXPECT_TRUE(view.calls[0].csv);
    // An open-with-shell export passes -1 as start.
    EXPECT_EQ(view.calls[0].start, -1);

    view.content = "c,d\r\n";
    ASSERT_TRUE(OpenTableWithShell(context, false, dir.path()));
    EXPECT_EQ(catcher.opened.back(), QUrl::fromLocalFile(QString::fromStdString(dir / "tstempexport.txt")));
    EXPECT_FALSE(view.calls.back().csv);
}

TEST_F(ExportCommands, ATableThatIsNotWrittenWholeLeavesTheOldFileAndOpensNothing)
{
    std::ofstream(dir / "tstempexport.csv") << "old";
    view.writes = false;
    EXPECT_FALSE(OpenTableWithShell(context, true, dir.path()));
    EXPECT_EQ(Read(dir / "tstempexport.csv"), "old");
    EXPECT_TRUE(catcher.opened.empty());
    // Only the old file remains: the uncommitted replacing write must leave no temporary file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(ExportCommands, ExportDataTableTakesTheVisibleSpanOfADataTable)
{
    view.dataTable = true;
    chooser.answer = QString::fromStdString(dir / "table.txt");
    // Sets the grid dialog's combo box to index 1 and accepts. The view must then be called with
    // the window's span and the chosen text file.
    QTimer::singleShot(0, [&] {
        auto* grid = qobject_cast<CExportGridDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(grid, nullptr);
        grid->findChild<QComboBox*>("1135")->setCurrentIndex(1);
        grid->accept();
    });
    ASSERT_TRUE(OnExportDataTable(context));
    EXPECT_EQ(chooser.asked, (std::vector<QString>{"txt|Text (*.txt)"}));
    ASSERT_EQ(view.calls.size(), 1u);
    EXPECT_FALSE(view.calls[0].csv);
    EXPECT_EQ(view.calls[0].start, k2315 + 1800);
    EXPECT_EQ(view.calls[0].end, k2315 + 3600);
    EXPECT_EQ(Read(dir / "table.txt"), "a,b\r\n");

    // A dialog that is closed counts as cancelled: false, and no further view call.
    QTimer::singleShot(0, [&] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(OnExportDataTable(context));
    EXPECT_EQ(view.calls.size(), 1u);
}

TEST_F(ExportCommands, TheUsersTableFolderIsPrivate)
{
    ::setenv("XDG_CACHE_HOME", dir.path().c_str(), 1);
    const std::string folder = UserTableFolder(context);
    ::unsetenv("XDG_CACHE_HOME");
    ASSERT_EQ(folder, dir / "tarnel/tables");
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // Only the owner may read, write or enter the folder, and making it must raise no prompt.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(ExportCommands, ATableFolderThatCannotBeMadeIsToldWithItsPathAndNothingIsWritten)
{
    // A plain file where the cache folder would be makes creating the folder fail with "Not a
    // directory". The message must name the full folder path and that error.
    std::ofstream(dir / "cache") << "a file where the cache folder would be";
    ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    const std::string folder = UserTableFolder(context);
    ::unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(folder, "");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "The table was not written: its folder " + dir / "cache/tarnel/tables" +
                                         " could not be made (Not a directory).");
    // An empty folder means failure, so the open must refuse before the view writes anything.
    EXPECT_FALSE(OpenTableWithShell(context, true, folder));
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(Read(dir / "cache"), "a file where the cache folder would be");
}

TEST_F(ExportCommands, WithNoFolderForCachedFilesTheMessageSaysSoAndNothingIsWritten)
{
    // An empty base path must be refused with its own message, not treated as the current folder.
    const std::string folder = TableFolderIn(context, "");
    EXPECT_EQ(folder, "");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "The table was not written: no folder for cached files is known to keep it in.");
    EXPECT_FALSE(OpenTableWithShell(context, true, folder));
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(ExportCommands, TheExportMenuNamesTheTableAndTriggersTheCommands)
{
    QAction exportData("data"), exportTable("table"), openCsv("csv"), openText("text");
    openText.setEnabled(false);
    int triggered = 0;
    QObject::connect(&openCsv, &QAction::triggered, [&] { ++triggered; });
    QStringList texts;
    std::vector<bool> enabled;
    // The menu runs its own loop, so this timer reads it from inside. There are five entries;
    // entry 3 is triggered, which must reach openCsv, and entry 4 follows openText's disabled
    // state.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* item : menu->actions()) {
            texts << item->text();
            enabled.push_back(item->isEnabled());
        }
        menu->actions()[3]->trigger();
        menu->close();
    });
    ShowExportMenu(QPoint(10, 10), "Tabular Data", &exportData, &exportTable, &openCsv, &openText, words, nullptr);
    ASSERT_EQ(texts.size(), 5);
    // Entries 1 and 4 take their text from the word table, filled with the table's title.
    EXPECT_EQ(texts[1].toStdString(), FormatText(words.GetText(1353), {"Tabular Data"}));
    EXPECT_EQ(texts[4].toStdString(), FormatText(words.GetText(1355), {"Tabular Data"}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(triggered, 1);
}

}  // namespace

#include "ExportCommandsTest.moc"
