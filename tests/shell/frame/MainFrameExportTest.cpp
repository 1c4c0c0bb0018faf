// The main window's export commands over a view with a real graph window: the right they
// need, the cursor line during Export Data, the table files and the export the table pane
// calls.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDialog>
#include <QTimer>
#include <QUrl>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "analysis/dialogs/ExportDataDlg.h"
#include "analysis/dialogs/SaveFileChooser.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/datawindow/PaneSettings.h"
#include "graphs/tables/TableExport.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/tables/TablePane.h"
#include "graphs/window/plot/PlotState.h"
#include "shell/commands/ExportCommands.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/commands/CommandModules.h"
#include "shell/frame/MainFrame.h"
#include "support/ModalDialogWatch.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "FakeView.h"
#include "FrameGlobals.h"
#include "NumberedWords.h"

namespace {

// Returns the path the test stored in it instead of showing a save dialog, and counts each call in
// asked, so a test can check whether the export asked for a file at all.
class ScriptedChooser : public ISaveFileChooser {
public:
    QString ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return path;
    }
    QString path;
    int asked = 0;
};

// Registered in the fixture as the handler of the file URL scheme, so QDesktopServices calls Open
// with each URL an export asks it to open instead of starting a program; Q_OBJECT and the slot are
// why the moc file is included at the end.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl& url) { opened.push_back(url); }

public:
    std::vector<QUrl> opened;
};

// Reads the whole file as raw bytes, so the CRLF line ends the exports write are kept; a file that
// cannot be opened gives an empty string.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds a shown main frame holding one new document whose FakeView has a real graph window with
// one four-value series and one series named Flow, and routes the save-file question and URL
// opening to the fixture.
class MainFrameExportTest : public ::testing::Test {
protected:
    MainFrameExportTest()
    {
        // The cache folder is moved into the temporary folder so Open Table writes under
        // folder_/cache, where the tests look for tstempexport.csv.
        TestApp();
        ::setenv("XDG_CACHE_HOME", (folder_.path() + "/cache").c_str(), 1);
        words_ = NewMissingWordTable(folder_.path());
        appConfig_ = std::make_unique<CAppConfig>(*words_, prompts_);
        appConfig_->Initialise(folder_.path());
        context_ = GlobalsContext(*appConfig_, *words_, prompts_);
        frame_ = std::make_unique<CMainFrame>(*context_, std::vector<std::string>{"tarnel"});
        // The factory runs inside OnFileNew, so it must be installed before that call, and view_
        // is valid only after it.
        frame_->DocTemplate().SetViewFactory([this](CTarnelDoc&, CChildFrame&) {
            auto view = std::make_unique<FakeView>();
            view_ = view.get();
            return view;
        });
        frame_->Modules().Export().SetSaveFileChooser(&chooser_);
        frame_->resize(900, 600);
        frame_->show();
        frame_->OnFileNew();
        // Four values 900 seconds apart: end is start + 3600, four intervals later, so the tabular
        // export writes four rows 15 minutes apart.
        auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
        SeriesValues& v = series->Values();
        v.count = 4;
        v.interval = 900;
        v.start = 1740787200 + 900;
        v.end = v.start + 3600;
        v.values = {1.5f, 2.5f, 3.5f, 4.5f};
        v.maximum = 5;
        // InstallSeries reports the slot it used through this variable; the tests never read it.
        int slot = -1;
        // The graph window has no parent and is owned by graph_; the view holds only a raw pointer
        // to it.
        graph_ = std::make_unique<CPaneGraphWnd>(nullptr, PaneSettings{});
        graph_->InstallSeries(std::move(series), slot);
        view_->graphWindow = graph_.get();
        view_->AddSeries("Flow");
        // Recomputed after the series is added, so the export commands' enabled state reflects a
        // view with data.
        frame_->UpdateFrameMenus();
        QDesktopServices::setUrlHandler("file", &catcher_, "Open");
    }
    // The handler is removed first, then the frame with its view goes before graph_, so the view
    // never holds a pointer to a freed graph window.
    ~MainFrameExportTest() override
    {
        QDesktopServices::unsetUrlHandler("file");
        frame_.reset();
        graph_.reset();
        ::unsetenv("XDG_CACHE_HOME");
    }

    // Writes a rights file with one 'R' record and loads it into the accounts;
    // WithoutTheRightNothingRuns relies on the loaded rights lacking the export right.
    void DenyExports()
    {
        std::vector<uint8_t> payload(200, 0);
        payload.resize(200 + 22, 1);
        payload[200 + 12] = 0;
        folder_.WriteBytes("rights.prf", RecordBytes().Record('R', 1, payload).Bytes());
        // ASSERT_TRUE in a void helper only leaves the helper, so the calling test goes on and its
        // own checks still run after a failed read.
        ASSERT_TRUE(context_->Accounts().ReadRightsFile(folder_.path(), "rights.prf", 1, 3, 22));
    }

    TempDir folder_;
    ScriptedPrompts prompts_;
    ScriptedChooser chooser_;
    UrlCatcher catcher_;
    std::unique_ptr<CPaneGraphWnd> graph_;
    std::unique_ptr<CAppConfig> appConfig_;
    std::unique_ptr<CWordTable> words_;
    std::unique_ptr<TestContext> context_;
    std::unique_ptr<CMainFrame> frame_;
    FakeView* view_ = nullptr;
};

// Each way into export must do nothing without the right: disabled menu items, direct handler
// calls, the shell open and the export menu; no dialog, no file question, no URL and the cursor
// line kept.
TEST_F(MainFrameExportTest, WithoutTheRightNothingRuns)
{
    DenyExports();
    frame_->UpdateFrameMenus();
    for (int id : {cmd::kExportData, cmd::kExportDataTable, cmd::kOpenTableAsCsv, cmd::kOpenTableAsText, cmd::kExportButton})
        EXPECT_FALSE(frame_->Commands().Find(id)->isEnabled()) << id;
    // A path is set so that, if the chooser were asked, the export would have somewhere to write;
    // asked must still be zero.
    chooser_.path = QString::fromStdString(folder_.path() + "/table.txt");
    const ModalDialogWatch dialog;
    frame_->Modules().Export().OnExportData();
    frame_->Modules().Export().OnExportDataTable();
    EXPECT_FALSE(frame_->Modules().Export().OpenTableWithShell(true));
    frame_->Modules().Export().OnExportMenu();
    // Runs any work the handlers queued before the checks that nothing showed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.Shown());
    EXPECT_EQ(chooser_.asked, 0);
    EXPECT_TRUE(catcher_.opened.empty());
    EXPECT_TRUE(view_->cursorLine);
}

TEST_F(MainFrameExportTest, ExportDataHidesTheCursorLineWhileItsDialogRuns)
{
    bool hiddenMeanwhile = false;
    // The zero-delay timer fires only once trigger() is inside the dialog's modal loop, so it sees
    // the view's state while the dialog runs; rejecting it ends the loop and trigger() returns.
    QTimer::singleShot(0, [this, &hiddenMeanwhile] {
        auto* dialog = qobject_cast<CExportDataDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        hiddenMeanwhile = !view_->cursorLine;
        dialog->reject();
    });
    frame_->Commands().Action(cmd::kExportData)->trigger();
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(view_->cursorLine);
}

TEST_F(MainFrameExportTest, OpenTableAsCsvWritesInTheUsersOwnFolderAndOpensIt)
{
    // true asks for the CSV form; the file holds only the quoted header row, and the catcher gets
    // its local-file URL.
    EXPECT_TRUE(frame_->Modules().Export().OpenTableWithShell(true));
    const std::string path = folder_.path() + "/cache/tarnel/tables/tstempexport.csv";
    ASSERT_EQ(catcher_.opened.size(), 1u);
    EXPECT_EQ(catcher_.opened[0], QUrl::fromLocalFile(QString::fromStdString(path)));
    EXPECT_EQ(Read(path), "\"Time\",\"Flow\"\r\n");
    struct stat st {};
    ASSERT_EQ(::stat((folder_.path() + "/cache/tarnel/tables").c_str(), &st), 0);
    // The tables folder must be readable and writable by the user alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // With the view's export made to fail, the call returns false and no further URL reaches the
    // catcher.
    view_->exportFails = true;
    EXPECT_FALSE(frame_->Modules().Export().OpenTableWithShell(false));
    EXPECT_EQ(catcher_.opened.size(), 1u) << "nothing opens after a failed write";
}

TEST_F(MainFrameExportTest, OpenTableAsCsvSaysWhereTheFileIsWhenNoProgramOpensIt)
{
    // With no handler the platform itself is asked to open the file; the test expects that to
    // fail, the call to return false, the file to be written anyway and one prompt to name its
    // full path.
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_FALSE(frame_->Modules().Export().OpenTableWithShell(true));
    const std::string path = folder_.path() + "/cache/tarnel/tables/tstempexport.csv";
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_NE(prompts_.asked[0].text.find(path), std::string::npos) << prompts_.asked[0].text;
    EXPECT_EQ(Read(path), "\"Time\",\"Flow\"\r\n");
}

TEST_F(MainFrameExportTest, ExportDataTableReplacesTheChosenFileOnlyWhenWhole)
{
    const std::string path = folder_.path() + "/table.txt";
    // The old contents show whether a failed export left the chosen file alone.
    folder_.WriteBytes("table.txt", {'o', 'l', 'd'});
    chooser_.path = QString::fromStdString(path);
    view_->exportFails = true;
    frame_->Commands().Action(cmd::kExportDataTable)->trigger();
    EXPECT_EQ(Read(path), "old");
    view_->exportFails = false;
    frame_->Commands().Action(cmd::kExportDataTable)->trigger();
    EXPECT_EQ(Read(path), "Time\tFlow\r\n");
    EXPECT_EQ(chooser_.asked, 2);
    // The view logs each table export with its arguments; the last one came from the successful
    // trigger.
    EXPECT_EQ(view_->log.back(), "export table 0 -1 -1");
}

// The table pane is built over the graph window's table window and shown for the plot's visible
// extent; ExportTable writes the rows through the exporter the Export module hands out, with date,
// time and value per row and no header.
TEST_F(MainFrameExportTest, TheTablePaneWritesTabularDataThroughTheActiveGraphWindow)
{
    CTableGridCtrl grid;
    CTablePane pane(grid, graph_->TableWindow(), context_->Words(), context_->Prompts());
    pane.Show(tableTabularData, false, graph_->Plot().extent.visibleStart, graph_->Plot().extent.visibleEnd);
    const std::string path = folder_.path() + "/tabular.csv";
    const SeriesExport exporter = frame_->Modules().Export().SeriesExporter();
    ASSERT_TRUE(ExportTable(pane, exporter, context_->Prompts(), path, true, -1, -1));
    EXPECT_EQ(Read(path),
              "01/03/2025,00:15:00,1.5\r\n"
              "01/03/2025,00:30:00,2.5\r\n"
              "01/03/2025,00:45:00,3.5\r\n"
              "01/03/2025,01:00:00,4.5\r\n");

    view_->graphWindow = nullptr;  // no graph window to read the texts from
    EXPECT_FALSE(ExportTable(pane, exporter, context_->Prompts(), folder_.path() + "/none.csv", true, -1, -1));
}

}  // namespace

#include "MainFrameExportTest.moc"
