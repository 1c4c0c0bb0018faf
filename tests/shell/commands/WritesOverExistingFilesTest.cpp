// Commands whose write meets what already stands on disk, on the demo data: a read-only status
// file or a folder at its name keeps every byte through a data-flags OK, and a table export
// that cannot be written says which file and why. Each refusal is told through the prompts
// and leaves the folder as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QTimer>
#include <QUrl>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "graphs/view/TarnelView.h"
#include "analysis/dialogs/SaveFileChooser.h"
#include "analysis/flags/DataFlagsDialog.h"
#include "graphs/series/GraphSeries.h"
#include "shell/commands/CommandModules.h"
#include "shell/commands/ExportCommands.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/DemoFrameFixture.h"
#include "shell/frame/FrameViewShell.h"
#include "support/FolderSnapshot.h"
#include "support/SmallDisk.h"
#include "graphs/window/plot/PlotState.h"

class OpenedUrls : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl& url) { opened.push_back(url); }

public:
    std::vector<QUrl> opened;
};

namespace {

class ChosenFile : public ISaveFileChooser {
public:
    QString ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override { return path; }
    QString path;
};

// Runs `act` on the next modal dialog once it is open, then closes it if it is still open.
void OnNextDialog(std::function<void(QDialog&)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            act(*dialog);
            if (dialog->isVisible()) dialog->reject();
        }
    });
}

class WritesOverExistingFilesTest : public DemoFrameFixture {
protected:
    void InstallViews(CMainFrame& frame) override { InstallGraphViewFactory(frame); }
    void SetUp() override
    {
        DemoFrameFixture::SetUp();
        OpenSiteFileSet(site_);
        QDesktopServices::setUrlHandler("file", &urls_, "Open");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("file");
        DemoFrameFixture::TearDown();
    }
    QAction& Item(int id) const { return *frame_->Commands().Find(id); }

    // Bad Data Flags on the visible span, ticked, then OK.
    void FlagTheVisibleSpan()
    {
        OnNextDialog([](QDialog& dialog) {
            auto& flags = static_cast<CDataFlagsDialog&>(dialog);
            if (!flags.FlagCheck()->isChecked()) flags.FlagCheck()->click();
            flags.OnOK();
        });
        Item(cmd::kBadDataFlags).trigger();
    }
    // A table command over the whole table: the span dialog of a data table is accepted as it
    // opens.
    void RunTableCommand(int id)
    {
        OnNextDialog([](QDialog& dialog) { dialog.accept(); });
        Item(id).trigger();
    }
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> texts;
        for (const auto& asked : prompts_.asked)
            if (asked.kind == "error") texts.push_back(asked.text);
        return texts;
    }

    std::string site_;
    OpenedUrls urls_;
};

TEST_F(WritesOverExistingFilesTest, AReadOnlyStatusFileOrAFolderAtItsNameIsKeptAndTheRefusalNamesIt)
{
    const CGraphSeries* active = Graph().Plot().GetSeries(Graph().Plot().ActiveSlot());
    ASSERT_NE(active, nullptr);
    std::string status = active->Channel().dataPath;
    status.back() = 'S';
    if (!std::filesystem::exists(status)) FlagTheVisibleSpan();
    ASSERT_TRUE(std::filesystem::is_regular_file(status));
    const std::string kept = site_ + "/../status.kept";
    std::filesystem::copy_file(status, kept);

    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a read-only status file", [&] { ::chmod(status.c_str(), 0444); }},
        {"a folder with files at the status file's name",
         [&] {
             std::filesystem::remove(status);
             std::filesystem::create_directory(status);
             std::filesystem::copy_file(kept, status + "/status.old");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const FolderSnapshot before = SnapshotOf(site_);
        prompts_.asked.clear();
        FlagTheVisibleSpan();
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(status), std::string::npos) << errors[0];
        EXPECT_EQ(SnapshotOf(site_), before);
    }
    std::filesystem::remove_all(status);
    std::filesystem::rename(kept, status);
}

// Tabular Data in engineering values goes through the series export, and Open Table as CSV
// through the user's table folder; a full disk or a read-only file system is told with the
// file (or folder) and why, the old file keeps its bytes and nothing is opened.
TEST_F(WritesOverExistingFilesTest, ATabularDataTableThatCannotBeWrittenIsToldWithTheFileAndWhy)
{
    SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
    auto* view = dynamic_cast<CTarnelView*>(frame_->GetActiveChildView());
    ASSERT_NE(view, nullptr);
    view->ShowTable(1);
    frame_->UpdateFrameMenus();
    ChosenFile chooser;
    chooser.path = QString::fromStdString(disk / "table.txt");
    frame_->Modules().Export().SetSaveFileChooser(&chooser);
    const std::string tables = disk / "cache/tarnel/tables";
    std::filesystem::create_directories(tables);
    disk.WriteBytes("table.txt", {'o', 'l', 'd'});
    disk.WriteBytes("cache/tarnel/tables/tstempexport.csv", {'o', 'l', 'd'});
    ::setenv("XDG_CACHE_HOME", (disk / "cache").c_str(), 1);

    struct Case {
        const char* what;
        std::function<bool()> make;
        std::string tableText;
        std::string openText;
    };
    const Case cases[] = {
        {"a full disk", [&] { disk.Fill(); return true; },
         "Unable to save grid list\n\n" + disk / "table.txt" + ": No space left on device",
         "Unable to save grid list\n\n" + tables + "/tstempexport.csv: No space left on device"},
        {"a read-only file system", [&] { return disk.RemountReadOnly(); },
         "Unable to save grid list\n\n" + disk / "table.txt" + ": Read-only file system",
         "The table was not written: its folder " + tables + " could not be made (Read-only file system)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        const FolderSnapshot before = SnapshotOf(disk.path());
        prompts_.asked.clear();
        RunTableCommand(cmd::kExportDataTable);
        RunTableCommand(cmd::kOpenTableAsCsv);
        EXPECT_EQ(Errors(), (std::vector<std::string>{c.tableText, c.openText}));
        EXPECT_EQ(SnapshotOf(disk.path()), before);
        EXPECT_TRUE(urls_.opened.empty());
    }
    ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace

#include "WritesOverExistingFilesTest.moc"
