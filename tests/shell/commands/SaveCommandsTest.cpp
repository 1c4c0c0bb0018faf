// The memo, data flags and save commands on a logger channel opened from the demo data: each needs
// its right in the handler as well as on its item, opens its dialog on the active series'
// files, and a flags OK reads the changed series again in their slots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "analysis/flags/DataFlagsDialog.h"
#include "analysis/memo/MemoDlg.h"
#include "analysis/memo/MemoFile.h"
#include "analysis/saving/SaveEditedDataDlg.h"
#include "analysis/saving/SaveGraphDlg.h"
#include "shell/commands/FileCommands.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"
#include "shell/commands/DataOptionsCommands.h"
#include "shell/commands/GraphOptionsCommands.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/DemoFrameFixture.h"
#include "shell/frame/FrameViewShell.h"
#include "shell/commands/CommandModules.h"
#include "shell/frame/MainFrame.h"
#include "support/RecordBytes.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Runs `act` on the next modal dialog once it is open and keeps its class name and title.
class NextDialog {
public:
    // The timer fires once a modal loop runs events, so a dialog opened by the next command is
    // caught inside its own exec; the default action rejects it. If no modal dialog is up when the
    // timer fires, nothing is recorded and Name stays empty, which the tests read as "no dialog
    // opened". This is why the refusal checks call processEvents: it lets the timer fire before
    // Name is read.
    explicit NextDialog(std::function<void(QDialog&)> act = [](QDialog& d) { d.reject(); })
    {
        // The lambda holds its own copy of the shared pointer, so what it records reaches Name and
        // Title through the same pair.
        QTimer::singleShot(0, [seen = seen_, act = std::move(act)] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                seen->first = dialog->metaObject()->className();
                seen->second = dialog->windowTitle().toStdString();
                act(*dialog);
            }
        });
    }
    std::string Name() const { return seen_->first; }
    std::string Title() const { return seen_->second; }

private:
    // Shared between this object and the timer callback; it starts as two empty strings.
    std::shared_ptr<std::pair<std::string, std::string>> seen_ = std::make_shared<std::pair<std::string, std::string>>();
};

class SaveCommandsTest : public DemoFrameFixture {
protected:
    // Graph views are installed so the site opens into a graph whose plot and series the tests
    // reach through Graph().
    void InstallViews(CMainFrame& frame) override { InstallGraphViewFactory(frame); }
    void SetUp() override
    {
        DemoFrameFixture::SetUp();
        OpenSite();
    }
    // OpenSiteFileSet is given site_, which the tests then use as the folder holding the site's
    // files.
    void OpenSite() { OpenSiteFileSet(site_); }
    // The frame's action for a command id; the id must be one the frame has an action for.
    QAction& Item(int id) const { return *frame_->Commands().Find(id); }

    std::string site_;
};

TEST_F(SaveCommandsTest, TheMemoOfTheSiteOpensAndSavesBesideItsFiles)
{
    ASSERT_TRUE(Item(cmd::kDataSourceMemo).isEnabled());
    // Any prompt raised along the way is answered yes.
    prompts_.Answer(true);
    NextDialog opened([](QDialog& dialog) {
        // Types the memo into the dialog's text control, found by its object name "1124", and
        // confirms with OnOK, which writes R1001001.mmo in the site folder.
        dialog.findChild<QPlainTextEdit*>("1124")->setPlainText("Logger moved\nto the kiosk");
        static_cast<CMemoDlg&>(dialog).OnOK();
    });
    Item(cmd::kDataSourceMemo).trigger();
    EXPECT_EQ(opened.Name(), "CMemoDlg");
    EXPECT_EQ(opened.Title(), "Memo of site 1001001");
    EXPECT_EQ(LoadMemo(site_ + "/R1001001.mmo").text, "Logger moved\nto the kiosk");

    // With right 7 withdrawn, the item greys, and calling the handler directly still opens
    // nothing.
    DenyRight(7);
    EXPECT_FALSE(Item(cmd::kDataSourceMemo).isEnabled());
    NextDialog refused;
    frame_->Modules().GraphOptions().OnDataSourceMemo();
    QCoreApplication::processEvents();
    EXPECT_EQ(refused.Name(), "") << "refused in the handler too";
}

// A set opened from the folder it was imported into keeps its memo in that folder, named after
// it; a data file in no folder has none, and the command says so.
TEST_F(SaveCommandsTest, TheMemoOfASetOutsideASiteFolderIsThatOfItsFolder)
{
    TempDir home;
    const std::string import = home.path() + "/import";
    std::filesystem::create_directory(import);
    // Copies only the files of set A0001001 into a folder named import, so the set lies outside
    // the site folder.
    for (const auto& entry : std::filesystem::directory_iterator(site_))
        if (entry.path().filename().string().rfind("A0001001.", 0) == 0)
            std::filesystem::copy_file(entry.path(), import + "/" + entry.path().filename().string());
    frame_->OnFileNew();
    // Opens the copied set in a new window; the call must return 2.
    ASSERT_EQ(frame_->Placement().OpenFileInWindow(import + "/A0001001", DataRequestResult::kLoggerData, false, nullptr, true), 2);
    frame_->UpdateFrameMenus();
    ASSERT_TRUE(Item(cmd::kDataSourceMemo).isEnabled());
    prompts_.Answer(true);
    NextDialog opened([](QDialog& dialog) {
        dialog.findChild<QPlainTextEdit*>("1124")->setPlainText("Imported from the spare logger");
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS"))
            dialog.grab().save(QString(shots) + "/memo-import-folder.png");
        static_cast<CMemoDlg&>(dialog).OnOK();
    });
    Item(cmd::kDataSourceMemo).trigger();
    EXPECT_EQ(opened.Name(), "CMemoDlg");
    // The memo takes the folder's name: its title names import, and it is saved as import.mmo
    // inside that folder.
    EXPECT_EQ(opened.Title(), "Memo of site import");
    EXPECT_EQ(LoadMemo(import + "/import.mmo").text, "Imported from the spare logger");

    // A bare file name with no folder leaves nothing to name a memo after, so the command opens no
    // dialog and raises one prompt instead.
    Graph().Plot().GetSeries(-1)->Channel().dataPath = "A0001001.01D";
    prompts_.asked.clear();
    NextDialog none;
    Item(cmd::kDataSourceMemo).trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(none.Name(), "");
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text,
              "No memo can be kept for A0001001.01D: it lies in no folder, or its name is not that of a data file.");
}

TEST_F(SaveCommandsTest, BadDataFlagsRewriteTheStatusAndTheSeriesIsReadAgainInItsSlot)
{
    // The active slot and a text annotation at the series' first time are taken before the flags
    // dialog, to check that the reread series comes back into that slot with the annotation kept.
    const int slot = Graph().Plot().ActiveSlot();
    ASSERT_EQ(Graph().Annotations().AddTextAnnotation("Valve shut", Graph().Plot().GetSeriesValues(-1)->start, 5, -1), 0);
    const CGraphSeries* before = Graph().Plot().GetSeries(slot);
    ASSERT_TRUE(Item(cmd::kBadDataFlags).isEnabled());
    ASSERT_TRUE(Item(cmd::kHighlightDataFlags).isEnabled());
    NextDialog opened([](QDialog& dialog) {
        auto& flags = static_cast<CDataFlagsDialog&>(dialog);
        // Sets the flag check box only if it is clear, so OK writes the flag whatever its starting
        // state.
        if (!flags.FlagCheck()->isChecked()) flags.FlagCheck()->click();
        flags.OnOK();
    });
    Item(cmd::kBadDataFlags).trigger();
    ASSERT_EQ(opened.Name(), "CDataFlagsDialog");
    const CGraphSeries* after = Graph().Plot().GetSeries(slot);
    ASSERT_NE(after, nullptr);
    // A different series object means the series was read again from its files rather than changed
    // in place.
    EXPECT_NE(after, before) << "read again";
    EXPECT_EQ(Graph().Plot().ActiveSlot(), slot);
    const SeriesValues& v = after->Values();
    ASSERT_EQ(v.status.size(), size_t(v.count));
    // Bit 2 must be set in the status of the middle sample of the series.
    EXPECT_EQ(v.status[size_t(v.count / 2)] & 2, 2) << "the visible span is flagged";
    ASSERT_EQ(v.annotations.size(), 1u);
    EXPECT_EQ(v.annotations[0].text, "Valve shut");

    // With right 11 withdrawn, the flags item greys, and the highlight handler, called directly,
    // opens no dialog.
    DenyRight(11);
    EXPECT_FALSE(Item(cmd::kBadDataFlags).isEnabled());
    NextDialog refused;
    frame_->Modules().DataOptions().OnHighlightDataFlags();
    QCoreApplication::processEvents();
    EXPECT_EQ(refused.Name(), "") << "refused in the handler too";
}


// A data choice that answers the location choice with the demo site 1001001.
class SiteChoice : public ScriptedDataChoice {
public:
    // Stands in for the library's location choice. It records each caption and, if answer is set,
    // fills zone code 1001, zone name, site code and site name and returns 1; otherwise it returns
    // 0 as a cancel. The saved site code is the zone code joined to code, so "001" gives 1001001
    // and "/.." gives 1001/..
    int PyxorDLLFunctionSetLocationSelect(QWidget*, void*, const uint8_t*, const char* caption, const DataChoiceSettings&,
                                          const IIconList*, int, int, int*, std::string* texts) override
    {
        captions.push_back(caption);
        if (!answer) return 0;
        texts[0] = "1001";
        texts[1] = "Demo zone";
        texts[2] = code;
        texts[3] = "Demo site";
        return 1;
    }
    bool answer = true;
    std::string code = "001";
    std::vector<std::string> captions;
};

class SaveGraphCommandTest : public SaveCommandsTest {
protected:
    // Calls the base fixture's SetUp rather than SaveCommandsTest::SetUp, then builds a frame that
    // uses choice_, so the site is opened only once, in that frame.
    void SetUp() override
    {
        DemoFrameFixture::SetUp();
        MakeFrame({.dataChoice = &choice_});
        SaveCommandsTest::OpenSite();
    }
    SiteChoice choice_;
};

TEST_F(SaveGraphCommandTest, TheChosenSiteGetsTheWindowAsItsNextUserSet)
{
    ASSERT_TRUE(Item(cmd::kSaveGraph).isEnabled());
    // OK with site 1001001 chosen writes the next user set, U0001001.01H, in the site folder, with
    // no prompt.
    NextDialog opened([](QDialog& dialog) { static_cast<CSaveGraphDlg&>(dialog).OnOK(); });
    Item(cmd::kSaveGraph).trigger();
    EXPECT_EQ(opened.Name(), "CSaveGraphDlg");
    ASSERT_EQ(choice_.captions.size(), 1u);
    EXPECT_EQ(choice_.captions[0], "Save Graph");
    EXPECT_TRUE(std::filesystem::exists(site_ + "/U0001001.01H"));
    EXPECT_TRUE(prompts_.asked.empty());

    // A cancelled location choice stops the command before any dialog opens.
    choice_.answer = false;
    NextDialog cancelled;
    Item(cmd::kSaveGraph).trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(cancelled.Name(), "") << "no location chosen, no dialog";

    choice_.answer = true;
    // A code that makes the folder name 1001/.. is refused with a prompt and no dialog.
    choice_.code = "/..";
    NextDialog unsafe;
    Item(cmd::kSaveGraph).trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(unsafe.Name(), "");
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "The site code \"1001/..\" cannot name a folder, so nothing was saved.");

    DenyRight(2);
    EXPECT_FALSE(Item(cmd::kSaveGraph).isEnabled());
    frame_->Modules().File().OnSaveGraph();
    // The captions count the library calls: one each for the save, the cancel and the refused
    // code, and none once the right is gone.
    EXPECT_EQ(choice_.captions.size(), 3u) << "refused in the handler before the library is asked";
}

class SaveEditedDataCommandTest : public SaveCommandsTest {
protected:
    void SetUp() override
    {
        // Replaces the fixture's frame with one started with the arguments that select the
        // edit-data mode. As a new frame, it needs its views installed and must be shown before
        // the site opens.
        DemoFrameFixture::SetUp();
        // A frame started in the edit-data mode.
        frame_.reset();
        frame_ = std::make_unique<CMainFrame>(*context_, std::vector<std::string>{"tarnel", "-1", "edit", "data"});
        InstallViews(*frame_);
        frame_->show();
        SaveCommandsTest::OpenSite();
    }
};

TEST_F(SaveEditedDataCommandTest, OnlyTheEditModeSavesAndOnlyALoggerChannel)
{
    ASSERT_EQ(frame_->GetStartMode(), modeEditData);
    NextDialog opened([](QDialog& dialog) { static_cast<CSaveEditedDataDlg&>(dialog).OnOK(); });
    frame_->Modules().File().OnSaveEditedData();
    EXPECT_EQ(opened.Name(), "CSaveEditedDataDlg");
    EXPECT_EQ(opened.Title(), "Save Edited Data");
    EXPECT_TRUE(prompts_.asked.empty());
    int sets = 0;
    // Counts header files of the A sets, that is, names such as A0001001.01H whose text from the
    // tenth character is 01H. At least two means a new set was written beside the source.
    for (const auto& entry : std::filesystem::directory_iterator(site_))
        sets += entry.path().filename().string().substr(9) == "01H" && entry.path().filename().string()[0] == 'A';
    EXPECT_GE(sets, 2) << "a new header beside the source's";

    // A series made by a tool is not a logger channel, so saving it is refused with a prompt that
    // points to Save Graph.
    Graph().Plot().GetSeries(-1)->Channel().origin = SeriesOrigin::madeByTool;
    NextDialog refused;
    frame_->Modules().File().OnSaveEditedData();
    QCoreApplication::processEvents();
    EXPECT_EQ(refused.Name(), "");
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "Cannot save generated data. Use Save Graph");
}

TEST_F(SaveCommandsTest, SaveEditedDataDoesNothingOutsideTheEditMode)
{
    // In a frame started normally, the handler returns without opening a dialog.
    ASSERT_NE(frame_->GetStartMode(), modeEditData);
    NextDialog opened;
    frame_->Modules().File().OnSaveEditedData();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened.Name(), "");
}

}  // namespace
