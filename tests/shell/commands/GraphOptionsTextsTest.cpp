// The text and title commands of the main frame on logger file sets opened into real graph
// windows: entering, editing and deleting texts from the menu, the text tool and the pop-up,
// the rights that gate them, and renaming a window's graphs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QTreeWidget>
#include <cmath>
#include <filesystem>
#include <map>

#include "analysis/dialogs/DatePickers.h"
#include "analysis/texts/AddTextDlg.h"
#include "analysis/texts/TextListDlg.h"
#include "analysis/titles/GraphSelectDlg.h"
#include "analysis/titles/GraphTitlesDlg.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/view/TarnelView.h"
#include "graphs/window/interaction/GraphPopupMenu.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "libraries/DataRequest.h"
#include "shell/commands/CommandModules.h"
#include "shell/commands/GraphOptionsCommands.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FrameResultWindows.h"
#include "shell/frame/FrameViewShell.h"
#include "shell/frame/ToolBars.h"
#include "shell/frame/DemoFrameFixture.h"
#include "shell/frame/MenuWalk.h"
#include "support/ModalDialogWatch.h"
#include "support/RecordBytes.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"

namespace {

// Returns the first match while walking the folder, or an empty string when no header of that name
// lies in directory "R" plus the code. The four-character extension is cut off to give the file
// set's base.
std::string FileSetBase(const std::string& dataFolder, const std::string& code, const std::string& headerName)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder)) {
        if (entry.path().filename() != headerName || entry.path().parent_path().filename() != "R" + code) continue;
        const std::string path = entry.path().string();
        return path.substr(0, path.size() - 4);
    }
    return {};
}

// Runs `act` on the modal dialog of that type once the event loop opens it.
template <class Dialog>
void OnNextModal(std::function<void(Dialog&)> act)
{
    // A zero-length timer, so the handler runs inside the dialog's own loop; if another kind of
    // dialog is active, nothing runs.
    QTimer::singleShot(0, [act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) act(*dialog);
    });
}

// The text is entered through the combo named "textLibrary", which takes both library choices and
// typed text.
QComboBox* TextField(CAddTextDlg& d) { return d.findChild<QComboBox*>("textLibrary"); }

int32_t Picked(CAddTextDlg& d)
{
    // The time picker gives seconds within the day and the date picker gives the day's start in
    // seconds; their sum is the dialog's chosen time.
    return GetDlgItemPickerTimeOfDay(&d, "textTime") + GetDlgItemPickerDaySeconds(&d, "textDate");
}

class GraphOptionsTextsTest : public DemoFrameFixture {
protected:
    void InstallViews(CMainFrame& frame) override { InstallGraphViewFactory(frame); }

    // The high-rate case opens site 1002002's file set by its A0005001.03H header; otherwise it
    // opens 1001001's by A0001001.01H. Either goes into a new window.
    CPaneGraphWnd& Open(bool highRate = false)
    {
        const std::string base = highRate ? FileSetBase(DemoFolder(), "1002002", "A0005001.03H")
                                          : FileSetBase(DemoFolder(), "1001001", "A0001001.01H");
        frame_->OnFileNew();
        EXPECT_GT(frame_->Placement().OpenFileInWindow(base, highRate ? DataRequestResult::kHighRateData
                                                          : DataRequestResult::kLoggerData,
                                           false, nullptr, true),
                  0);
        frame_->UpdateFrameMenus();
        return *View().GraphWindow();
    }
    // The cast is unchecked; it assumes the active view is a CTarnelView, as InstallViews
    // provides.
    CTarnelView& View() const { return *dynamic_cast<CTarnelView*>(frame_->GetActiveChildView()); }
    void Run(int id) { frame_->Commands().Find(id)->trigger(); }
    CGraphOptionsCommands& Commands() { return frame_->Modules().GraphOptions(); }
    static std::vector<std::string> Texts(const CGraphWnd& wnd)
    {
        std::vector<std::string> texts;
        // Reads the texts of the series returned for index −1, the same index the test bodies
        // pass.
        for (const TextAnnotation& a : wnd.Plot().GetSeriesValues(-1)->annotations) texts.push_back(a.text);
        return texts;
    }
    // annotationsModified is reset by hand in some tests so that a later check sees only the
    // change under test.
    static int Modified(const CGraphWnd& wnd) { return wnd.Plot().GetSeries(-1)->Channel().annotationsModified; }
};

TEST_F(GraphOptionsTextsTest, EnterTextOpensAtTheSeriesStartAndAddsTheText)
{
    CPaneGraphWnd& wnd = Open();
    const int32_t start = wnd.Plot().GetSeriesValues(-1)->start;
    bool opened = false;
    OnNextModal<CAddTextDlg>([&](CAddTextDlg& d) {
        opened = true;
        EXPECT_EQ(Picked(d), start);
        // A value of −1 leaves the text's height to the window.
        EXPECT_FLOAT_EQ(d.Value(), -1.0f) << "the window places the text";
        TextField(d)->setEditText("Valve shut");
        d.accept();
    });
    Run(cmd::kEnterText);
    ASSERT_TRUE(opened);
    ASSERT_EQ(Texts(wnd), (std::vector<std::string>{"Valve shut"}));
    // The text is tied to the sample at the dialog's time, the series start.
    EXPECT_EQ(wnd.Plot().GetSeriesValues(-1)->annotations[0].sampleTime, start);
    EXPECT_EQ(Modified(wnd), 1);
    EXPECT_TRUE(prompts_.asked.empty());
}

TEST_F(GraphOptionsTextsTest, EnterTextInAHighRateWindowOpensAtItsFirstSample)
{
    CPaneGraphWnd& wnd = Open(true);
    const SeriesValues& v = *wnd.Plot().GetSeriesValues(-1);
    OnNextModal<CAddTextDlg>([&](CAddTextDlg& d) {
        std::string time, date;
        wnd.Labels().FormatXText(v.start, time, date);
        // High-rate start times count hundredths of a second. For a start of 12345, the hundredths
        // field shows 45 and the pickers show baseTime + 123 seconds.
        EXPECT_EQ(d.findChild<QLineEdit*>("hundredths")->text().toInt(), v.start % 100);
        EXPECT_EQ(Picked(d), wnd.Plot().extent.baseTime + v.start / 100) << time;
        // The dialog opens at position 0.
        EXPECT_EQ(d.Position(), 0);
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) {
            d.show();
            d.grab().save(QString(shots) + "/add-text-high-rate-window.png");
        }
        TextField(d)->setEditText("Surge");
        d.accept();
    });
    Run(cmd::kEnterText);
    ASSERT_EQ(Texts(wnd), (std::vector<std::string>{"Surge"}));
    EXPECT_EQ(wnd.Plot().GetSeriesValues(-1)->annotations[0].sampleTime, v.start);
}

TEST_F(GraphOptionsTextsTest, TheTextToolPlacesATextAtTheClickedValue)
{
    CPaneGraphWnd& wnd = Open();
    Run(cmd::kTextTool);
    EXPECT_EQ(wnd.Interaction().MouseModes().Mode(), mouseTextTool);
    // Forty quarter-hour samples after the series start.
    const int32_t at = wnd.Plot().GetSeriesValues(-1)->start + 900 * 40;
    OnNextModal<CAddTextDlg>([&](CAddTextDlg& d) {
        EXPECT_EQ(Picked(d), at);
        TextField(d)->setEditText("Burst");
        d.accept();
    });
    // A value with tenths inside the axis, where drawing leaves it.
    const SeriesAxis& axis = *wnd.Plot().GetSeriesAxis(-1);
    // The midpoint of the axis, floored, plus 0.7; for an axis of 0 to 100 that gives 50.7. The
    // annotation must keep that value exactly.
    const float value = std::floor((axis.fullMinimum + axis.fullMaximum) / 2) + 0.7f;
    wnd.OnTextToolClick(at, value);
    ASSERT_EQ(Texts(wnd), (std::vector<std::string>{"Burst"}));
    EXPECT_FLOAT_EQ(wnd.Plot().GetSeriesValues(-1)->annotations[0].value, value);
}

TEST_F(GraphOptionsTextsTest, EditingToEmptyDeletesWithoutAQuestionAndDeletingAsks)
{
    CPaneGraphWnd& wnd = Open();
    const int32_t start = wnd.Plot().GetSeriesValues(-1)->start;
    ASSERT_EQ(wnd.Annotations().AddTextAnnotation("50% open", start + 900, 5, -1), 0);
    ASSERT_EQ(wnd.Annotations().AddTextAnnotation("Pump on", start + 9000, 5, -1), 0);
    // Cleared so that only the delete below can mark the series changed.
    wnd.Plot().GetSeries(-1)->Channel().annotationsModified = 0;
    EXPECT_TRUE(wnd.HandlesTextDialogs()) << "the pop-up's Add and Edit are offered";

    prompts_.Answer(false);
    // Text indexes start at 1, so 1 is "50% open", the earlier of the two.
    Commands().DeleteTextAnnotation(wnd, 1);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].kind, "okcancel");
    EXPECT_EQ(prompts_.asked[0].text, "Delete the text \"50% open\"?");
    EXPECT_EQ(prompts_.asked[0].caption, "Delete Text");
    EXPECT_EQ(Texts(wnd).size(), 2u) << "Cancel keeps it";
    // Cancel leaves the texts and the modified mark alone.
    EXPECT_EQ(Modified(wnd), 0);
    prompts_.Answer(true);
    Commands().DeleteTextAnnotation(wnd, 1);
    // After the delete, index 1 now names "Pump on".
    EXPECT_EQ(Texts(wnd), (std::vector<std::string>{"Pump on"}));
    EXPECT_EQ(Modified(wnd), 1);

    prompts_.asked.clear();
    wnd.Plot().GetSeries(-1)->Channel().annotationsModified = 0;
    OnNextModal<CAddTextDlg>([](CAddTextDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Text");
        EXPECT_EQ(TextField(d)->currentText(), "Pump on");
        // Emptying the text and pressing OK deletes it outright, without the delete question.
        TextField(d)->setEditText("");
        d.accept();
    });
    Commands().EditTextAnnotation(wnd, 1);
    EXPECT_TRUE(Texts(wnd).empty());
    EXPECT_TRUE(prompts_.asked.empty()) << "no question";
    EXPECT_EQ(Modified(wnd), 1);
}

TEST_F(GraphOptionsTextsTest, AnEditedTextMovesWithItsOffsetFromTheSample)
{
    CPaneGraphWnd& wnd = Open();
    const int32_t start = wnd.Plot().GetSeriesValues(-1)->start;
    ASSERT_EQ(wnd.Annotations().AddTextAnnotation("Valve", start + 900, 5, -1), 0);
    // Moves the text 1800 seconds ahead of its sample, so that the edit must keep that offset.
    wnd.Plot().GetSeriesValues(-1)->annotations[0].textTime += 1800;
    OnNextModal<CAddTextDlg>([&](CAddTextDlg& d) {
        SetDlgItemPickerSeconds(start + 4500, &d, "textTime", true);
        SetDlgItemPickerSeconds(start + 4500, &d, "textDate", false);
        TextField(d)->setEditText("Valve shut");
        d.accept();
    });
    Commands().EditTextAnnotation(wnd, 1);
    const TextAnnotation& a = wnd.Plot().GetSeriesValues(-1)->annotations[0];
    EXPECT_EQ(a.text, "Valve shut");
    EXPECT_EQ(a.sampleTime, start + 4500);
    // The sample moves to start + 4500 and the text keeps its 1800-second offset, landing at start
    // + 6300.
    EXPECT_EQ(a.textTime, start + 4500 + 1800);
}

TEST_F(GraphOptionsTextsTest, EditTextListsTheTextsAndOkRefreshes)
{
    CPaneGraphWnd& wnd = Open();
    ASSERT_EQ(wnd.Annotations().AddTextAnnotation("Valve shut", wnd.Plot().GetSeriesValues(-1)->start, 5, -1), 0);
    bool listed = false;
    OnNextModal<CTextListDlg>([&](CTextListDlg& d) {
        listed = d.List()->topLevelItemCount() == 1;
        d.List()->topLevelItem(0)->setSelected(true);
        // Deleting the selected row in the list removes the text from the window before OK closes
        // the dialog.
        d.OnDelete();
        d.accept();
    });
    Run(cmd::kEditText);
    EXPECT_TRUE(listed);
    EXPECT_TRUE(Texts(wnd).empty());
}

TEST_F(GraphOptionsTextsTest, ThePopUpsTextItemsReachTheDialogsAndTheQuestion)
{
    CPaneGraphWnd& wnd = Open();
    // Thirty quarter-hour samples after the series start.
    const int32_t at = wnd.Plot().GetSeriesValues(-1)->start + 900 * 30;
    OnNextModal<CAddTextDlg>([&](CAddTextDlg& d) {
        EXPECT_EQ(Picked(d), at);
        TextField(d)->setEditText("50% open");
        d.accept();
    });
    wnd.OnAddText(at);
    ASSERT_EQ(Texts(wnd), (std::vector<std::string>{"50% open"}));
    // Painting lays the text out; before that TextRects has no entry for it, and the hit tests
    // below would miss.
    wnd.RepaintNow();
    const GraphRect rect = wnd.Texts().TextRects(wnd.Plot().ActiveSlot()).at(0);
    ASSERT_GT(rect.Width(), 0);
    // The centre of the text's rectangle is the point the pop-up is built for.
    const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;

    // Add and Edit are offered now that the frame opens the dialogs.
    const std::vector<PopupItem> menu = BuildGraphPopupMenu(wnd.Interaction().CollectPopupState(at, x, y), PlaceholderPopupTexts());
    std::map<PopupAction, PopupItem> textItems;
    // Pop-up items nest in submenus, so the walk recurses into each item's children and keeps the
    // last item found for each text action.
    std::function<void(const std::vector<PopupItem>&)> collect = [&](const std::vector<PopupItem>& items) {
        for (const PopupItem& item : items) {
            if (item.action == PopupAction::addText || item.action == PopupAction::editText ||
                item.action == PopupAction::deleteText)
                textItems[item.action] = item;
            collect(item.children);
        }
    };
    collect(menu);
    ASSERT_EQ(textItems.size(), 3u);
    for (const auto& [action, item] : textItems) EXPECT_TRUE(item.enabled) << int(action);

    ASSERT_GT(wnd.Texts().HitText(x, y), 0);
    OnNextModal<CAddTextDlg>([](CAddTextDlg& d) {
        TextField(d)->setEditText("75% open");
        d.accept();
    });
    // Edit acts on the text under the point the pop-up was built for, so the hit test above must
    // succeed first.
    wnd.Interaction().RunPopupItem(textItems[PopupAction::editText]);
    ASSERT_EQ(Texts(wnd), (std::vector<std::string>{"75% open"}));

    // The new text changes the rectangle, so it is painted again before the hit test.
    wnd.RepaintNow();
    ASSERT_GT(wnd.Texts().HitText(x, y), 0);
    prompts_.Answer(true);
    wnd.Interaction().RunPopupItem(textItems[PopupAction::deleteText]);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "Delete the text \"75% open\"?");
    EXPECT_TRUE(Texts(wnd).empty());
}

TEST_F(GraphOptionsTextsTest, WithoutTheTextRightNothingOpens)
{
    CPaneGraphWnd& wnd = Open();
    ASSERT_EQ(wnd.Annotations().AddTextAnnotation("Valve shut", wnd.Plot().GetSeriesValues(-1)->start, 5, -1), 0);
    // Takes away right 6, which the test's name and checks tie to the texts.
    DenyRight(6);
    for (int id : {cmd::kEnterText, cmd::kEditText, cmd::kTextTool})
        EXPECT_FALSE(frame_->Commands().Find(id)->isEnabled()) << id;
    ModalDialogWatch watch;
    // Each handler is called directly as well, since disabled actions would not run them at all.
    Commands().OnEnterText();
    Commands().OnEditText();
    Commands().OnTextTool();
    wnd.OnTextToolClick(wnd.Plot().GetSeriesValues(-1)->start, 1.0f);
    Commands().EditTextAnnotation(wnd, 1);
    Commands().DeleteTextAnnotation(wnd, 1);
    QApplication::processEvents();
    EXPECT_FALSE(watch.Shown());
    // The text tool must not be armed, and the window's one text must remain.
    EXPECT_NE(wnd.Interaction().MouseModes().Mode(), mouseTextTool);
    EXPECT_EQ(Texts(wnd).size(), 1u);
    EXPECT_TRUE(prompts_.asked.empty());
    // Graph Titles stays enabled without right 6.
    EXPECT_TRUE(frame_->Commands().Find(cmd::kGraphTitles)->isEnabled()) << "titles have their own right";
}

TEST_F(GraphOptionsTextsTest, RenamingAGraphShowsInTheComboAndIsOfferedForSavingOnClose)
{
    CPaneGraphWnd& wnd = Open();
    const int slot = wnd.Plot().ActiveSlot();
    const std::string before = wnd.Plot().GetSeriesValues(slot)->name;
    OnNextModal<CGraphTitlesDlg>([&](CGraphTitlesDlg& d) {
        ASSERT_EQ(d.List()->topLevelItemCount(), 2);
        EXPECT_EQ(d.WindowTitle(), frame_->GetActiveChildFrame()->windowTitle());
        for (int i = 0; i < 2; ++i)
            if (d.List()->topLevelItem(i)->text(0).startsWith(QString::number(slot + 1) + " - "))
                d.List()->topLevelItem(i)->setText(1, "Inlet main");
        d.findChild<QLineEdit*>("windowTitle")->setText("Inlet");
        d.accept();
    });
    Run(cmd::kGraphTitles);
    EXPECT_EQ(wnd.Plot().GetSeriesValues(slot)->name, "Inlet main");
    EXPECT_EQ(wnd.Plot().GetSeries(slot)->Channel().titleModified, 1);
    // With exactly two slots, 0 and 1, 1 − slot is the other graph.
    EXPECT_EQ(wnd.Plot().GetSeries(1 - slot)->Channel().titleModified, 0) << "the other graph kept its name";
    EXPECT_EQ(frame_->GetActiveChildFrame()->windowTitle(), "Inlet");
    EXPECT_NE(frame_->GraphToolBar()->SeriesCombo()->findText("Inlet main", Qt::MatchContains), -1);
    // No menu item may be enabled without a handler once the window is renamed.
    ExpectNoEnabledItemWithoutHandler(*frame_, "a renamed window");

    // Questions not answered by name get No; only the first question is answered Yes.
    prompts_.SetDefault(false);
    prompts_.Answer(true);
    frame_->GetActiveChildFrame()->close();
    QApplication::processEvents();
    ASSERT_GE(prompts_.asked.size(), 2u);
    // The second question asks Yes or No, offering the changed titles for saving.
    EXPECT_EQ(prompts_.asked[1].kind, "yesno") << "the changed texts are offered for saving";
}

TEST_F(GraphOptionsTextsTest, GraphSelectOffersTheGraphsOfTheOpenDataWindows)
{
    CPaneGraphWnd& first = Open();
    Open();
    // Collects the rows of every open data window's graphs.
    const std::vector<GraphRow> rows = CFrameResultWindows(frame_->GraphLists(), *frame_).GraphRowsOfType(resultDataWindow);
    ASSERT_EQ(rows.size(), 4u) << "two channels in each of two windows";
    // The first rows belong to the first subwindow, so they are the first window's graphs.
    EXPECT_EQ(rows[0].windowTitle, frame_->MdiArea()->subWindowList()[0]->windowTitle());
    EXPECT_TRUE(rows[0].slotText.startsWith(QString::number(rows[0].slot + 1) + " - "));
    EXPECT_EQ(rows[0].name.toStdString(), first.Plot().GetSeriesValues(rows[0].slot)->name);
    EXPECT_FALSE(rows[0].icon.isNull());
    CGraphSelectDlg dialog(rows, context_->Words());
    dialog.show();
    // Selecting row 1 and accepting makes Chosen return 1, the index into `rows`.
    dialog.List()->topLevelItem(1)->setSelected(true);
    dialog.accept();
    ASSERT_EQ(dialog.Chosen(), 1u);
    EXPECT_EQ(rows[1].series, first.Plot().GetSeries(rows[1].slot));
    // The row carries the window's own subwindow and series, not copies of them.
    EXPECT_EQ(rows[1].window, frame_->MdiArea()->subWindowList()[0]);
}

}  // namespace
