// Derive Graph end to end on the real main window: the dialog over the open data windows, the
// result in a new or an open window, and the command greyed and inert without its right or
// outside data windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <filesystem>

#include "analysis/derive/DeriveGraphConfigDialog.h"
#include "analysis/derive/DeriveGraphElementsTabPage.h"
#include "analysis/derive/DeriveGraphGraphTypesTabPage.h"
#include "analysis/derive/SelectedDeriveGraphConstantElementDlg.h"
#include "analysis/derive/SelectedDeriveGraphGraphElementDlg.h"
#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/titles/GraphSelectDlg.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"
#include "shell/commands/CommandModules.h"
#include "shell/commands/SpecialCommands.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/GraphViewFixture.h"
#include "support/ModalDialogWatch.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// A whole number of days counted in seconds, so the sample times kDay + 900 and kDay + 2700 used
// below sit at fixed quarter-hour offsets from a day boundary.
constexpr int32_t kDay = 19675 * 86400;

// Queues `act` on a zero-length timer, so it runs at the first event-loop pass after the current
// call. That pass happens inside the modal dialog's own loop once the dialog opens. The handler
// must be queued before the call that opens the dialog.
template <class Dialog>
void OnNextModal(std::function<void(Dialog&)> act)
{
    QTimer::singleShot(0, [act] {
        // If the active modal widget is missing or of another type, the action is skipped
        // silently; the tests catch that through flags such as `seen`.
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) act(*dialog);
    });
}

// A graph element chosen as the row of graph select, with its operator.
struct GraphChoice {
    // Row of the graph select list; in ABWindow, rows 0 and 1 are graphs A and B in the order they
    // were added.
    int row;
    int8_t op;
};

// Runs Derive Graph on the real frame through GraphViewFixture, driving each nested dialog with
// queued OnNextModal handlers.
class DeriveGraphCommandTest : public GraphViewFixture {
protected:
    void SetUp() override
    {
        GraphViewFixture::SetUp();
        // The data folder is the test's temporary folder, so the lookup library below is the only
        // one the dialogs can list.
        context_->Config().GetSystemSettings().SetDataFolder(folder_.path());
        std::filesystem::create_directories(std::filesystem::path(folder_.path()) / "LOOKUP");
        // A 30-byte name field, zero-padded after the text; the text must fit in 30 bytes for the
        // copy to stay in range.
        std::vector<uint8_t> name(30, 0);
        const std::string text = "Pump curve";
        std::copy(text.begin(), text.end(), name.begin());
        folder_.WriteBytes("LOOKUP/LPUMP001.00H", RecordBytes()
                                                      .Record('D', 1, Concat({F32Bytes(1.0f), F32Bytes(1.0f)}))
                                                      .Record('D', 2, name)
                                                      .Bytes());
        // The table's data as three float pairs, (0, 0), (10, 100) and (20, 150); the lookup test
        // interpolates through them.
        folder_.WriteBytes("LOOKUP/LPUMP001.00D",
                           RecordBytes()
                               .Record(0x22, 33, Concat({F32Bytes(0), F32Bytes(0), F32Bytes(10), F32Bytes(100),
                                                         F32Bytes(20), F32Bytes(150)}))
                               .Bytes());
    }
    // Two quarter-hourly series. A starts at kDay + 900 and B at kDay + 2700, so they share the
    // three times kDay + 2700, + 3600 and + 4500.
    CChildFrame* ABWindow()
    {
        std::vector<std::unique_ptr<CGraphSeries>> graphs;
        graphs.push_back(LoggerFlowSeries("A", kDay + 900, 900, {1, 2, 3, 4, 5}));
        graphs.push_back(LoggerFlowSeries("B", kDay + 2700, 900, {10, 20, 30, 40, 50}));
        return DataWindow(std::move(graphs));
    }
    // Derive Graph with the graphs and constants in order, into a new window of that title or,
    // without one, the first open window offered.
    void Derive(std::vector<GraphChoice> graphs, std::vector<std::pair<const char*, int8_t>> constants,
                const char* newTitle, bool* seen)
    {
        // Captures by value because the handler runs after Derive has returned. Only `seen` is a
        // pointer, and it must outlive the trigger that opens the dialog.
        OnNextModal<CDeriveGraphConfigDialog>([=](CDeriveGraphConfigDialog& d) {
            *seen = true;
            CDeriveGraphElementsTabPage& page = *d.ElementsPage();
            page.TitleEdit()->setText("A less B");
            for (const GraphChoice& g : graphs) {
                // Each element dialog's handler is queued just before OnAddGraph opens that
                // dialog. It in turn queues the graph select handler before OnChooseGraph, so
                // every handler fires inside its own dialog's loop.
                OnNextModal<CSelectedDeriveGraphGraphElementDlg>([g](CSelectedDeriveGraphGraphElementDlg& e) {
                    OnNextModal<CGraphSelectDlg>([g](CGraphSelectDlg& select) {
                        select.List()->topLevelItem(g.row)->setSelected(true);
                        select.accept();
                    });
                    e.OnChooseGraph();
                    // The combo holds each operator as item data, so the choice is found by value
                    // rather than by position.
                    e.OperatorCombo()->setCurrentIndex(e.OperatorCombo()->findData(int(g.op)));
                    e.accept();
                });
                page.OnAddGraph();
            }
            for (const auto& [value, op] : constants) {
                OnNextModal<CSelectedDeriveGraphConstantElementDlg>(
                    [value = value, op = op](CSelectedDeriveGraphConstantElementDlg& c) {
                        c.ValueEdit()->setText(value);
                        // setText does not emit editingFinished, so it is sent here for anything
                        // in the dialog that takes the value on that signal.
                        emit c.ValueEdit()->editingFinished();
                        c.OperatorCombo()->setCurrentIndex(c.OperatorCombo()->findData(int(op)));
                        c.accept();
                    });
                page.OnAddConstant();
            }
            // Only when TARNEL_SCREENSHOTS names a folder is the filled dialog shown, painted and
            // saved there.
            if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) {
                d.show();
                QCoreApplication::processEvents();
                d.grab().save(QString(shots) + "/derive-elements-in-frame.png");
            }
            CResultWindowGroup& group = *d.GraphTypesPage()->ResultGroup();
            // A null title leaves the name empty and picks the existing-window radio, which sends
            // the result into the first open window offered.
            if (newTitle)
                group.NameEdit()->setText(newTitle);
            else
                group.ExistingWindowRadio()->setChecked(true);
            d.OnOK();
        });
    }
    // Every right of the program, Derive Graph's (3, 13) as asked.
    void GrantDerive(bool granted)
    {
        // The payload is 200 zero bytes followed by a 22-byte block of ones. Only the block's byte
        // 13 follows `granted`.
        std::vector<uint8_t> payload(200, 0);
        payload.resize(200 + 22, 1);
        payload[200 + 13] = granted ? 1 : 0;
        folder_.WriteBytes("rights.prf", RecordBytes().Record('R', 1, payload).Bytes());
        ASSERT_TRUE(context_->Accounts().ReadRightsFile(folder_.path(), "rights.prf", 1, 3, 22));
        // The actions' enabled state is refreshed from the rights just read; without this, the
        // menus would show the old rights.
        frame_->UpdateFrameMenus();
    }
    // Dereferences the active view unchecked, so it is only for use once a window is open.
    CGraphWnd& ActiveGraph() const { return *frame_->GetActiveChildView()->GraphWindow(); }

};

}  // namespace

TEST_F(DeriveGraphCommandTest, ADifferenceTimesTwoGoesToANewWindowTitledFromTheEdit)
{
    CChildFrame* data = ABWindow();
    ASSERT_TRUE(frame_->Commands().Action(cmd::kDeriveGraph)->isEnabled());
    ASSERT_TRUE(frame_->Commands().Action(cmd::kDeriveButton)->isEnabled());
    bool seen = false;
    // ((+A) − B) × 2 over the shared times gives (3 − 10) × 2 = −14, (4 − 20) × 2 = −32 and (5 −
    // 30) × 2 = −50.
    Derive({{0, deriveAdd}, {1, deriveSubtract}}, {{"2", deriveMultiply}}, "Mill Lane net", &seen);
    // trigger blocks in the dialog's exec, where the handlers queued by Derive run; `seen` is
    // therefore set by the time it returns.
    frame_->Commands().Action(cmd::kDeriveGraph)->trigger();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(prompts_.asked.empty());
    // The data window plus the new result window.
    ASSERT_EQ(Open(), 2);
    CChildFrame* result = frame_->GetActiveChildFrame();
    ASSERT_NE(result, data);
    EXPECT_EQ(result->windowTitle(), "Mill Lane net");
    EXPECT_EQ(result->GetWindowType(), childData);
    const std::vector<const CGraphSeries*> made = SeriesOf(ActiveGraph());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Values().values, (std::vector<float>{-14, -32, -50}));
    // The result starts at the first time both graphs share, B's start, not A's.
    EXPECT_EQ(made[0]->Values().start, kDay + 2700);
    // The series name is "Fn : " followed by the title typed on the elements page; the window
    // title comes from the result group's name edit.
    EXPECT_EQ(made[0]->Values().name, "Fn : A less B");
    EXPECT_EQ(made[0]->Channel().origin, SeriesOrigin::madeByTool);
    // A tool-made window has no logger behind it, so these logger commands stay off.
    for (int id : {cmd::kTransducers, cmd::kLoggerParameters, cmd::kBadDataFlags})
        EXPECT_FALSE(frame_->Menus().Current().Enabled(id)) << id;
    if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) {
        result->showMaximized();
        QCoreApplication::processEvents();
        frame_->grab().save(QString(shots) + "/derive-result-window.png");
    }
}

TEST_F(DeriveGraphCommandTest, AnOpenWindowGrowsFromEightToSixteenSlots)
{
    CChildFrame* data = ABWindow();
    bool seen = false;
    Derive({{0, deriveAdd}, {1, deriveSubtract}}, {}, nullptr, &seen);
    // The toolbar button runs the same dialog as the menu item.
    frame_->Commands().Action(cmd::kDeriveButton)->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(Open(), 1);
    EXPECT_EQ(frame_->GetActiveChildFrame(), data);
    // The data window held two graphs; adding a third grows the plot to 16 slots.
    EXPECT_EQ(ActiveGraph().Plot().SlotCount(), 16);
    const std::vector<const CGraphSeries*> all = SeriesOf(ActiveGraph());
    ASSERT_EQ(all.size(), 3u);
    // Without the constant the same trace gives 3 − 10 = −7, 4 − 20 = −16 and 5 − 30 = −25,
    // appended after A and B.
    EXPECT_EQ(all[2]->Values().values, (std::vector<float>{-7, -16, -25}));
}

TEST_F(DeriveGraphCommandTest, AGraphsLookupTableFromTheLibrarysListTurnsItsValues)
{
    std::vector<std::unique_ptr<CGraphSeries>> graphs;
    graphs.push_back(LoggerFlowSeries("Pump", kDay + 900, 900, {5, 25, -1}));
    DataWindow(std::move(graphs));
    bool seen = false;
    // Capturing `seen` by reference holds because trigger below does not return until the dialog
    // has closed.
    OnNextModal<CDeriveGraphConfigDialog>([&seen](CDeriveGraphConfigDialog& d) {
        seen = true;
        OnNextModal<CSelectedDeriveGraphGraphElementDlg>([](CSelectedDeriveGraphGraphElementDlg& e) {
            e.LookupCheck()->setChecked(true);
            // The table list is a plain QDialog, found only by its one QListWidget; it holds one
            // entry because the folder has one table.
            OnNextModal<QDialog>([](QDialog& tables) {
                auto* list = tables.findChild<QListWidget*>();
                ASSERT_NE(list, nullptr);
                ASSERT_EQ(list->count(), 1);
                list->setCurrentRow(0);
                tables.accept();
            });
            e.OnChooseLookup();
            // The first column shows the table as PUMP, from the file LPUMP001; the second shows
            // the 30-byte name written in SetUp.
            EXPECT_EQ(e.LookupList()->topLevelItem(0)->text(0), "PUMP");
            EXPECT_EQ(e.LookupList()->topLevelItem(0)->text(1), "Pump curve");
            e.accept();
        });
        d.ElementsPage()->OnAddGraph();
        // OK is pressed without touching the result group; the check below finds the one derived
        // series in the active window.
        d.OnOK();
    });
    frame_->Commands().Action(cmd::kDeriveGraph)->trigger();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(prompts_.asked.empty());
    const std::vector<const CGraphSeries*> made = SeriesOf(ActiveGraph());
    ASSERT_EQ(made.size(), 1u);
    // 5 lies between (0, 0) and (10, 100), giving 50. 25 continues the last segment at 5 per unit,
    // giving 150 + 5 × 5 = 175. −1 comes through unchanged.
    EXPECT_EQ(made[0]->Values().values, (std::vector<float>{50, 175, -1}));
}

TEST_F(DeriveGraphCommandTest, WithoutTheRightOrOutsideADataWindowBothCommandsDoNothing)
{
    ABWindow();
    GrantDerive(false);
    // Disabled actions would ignore trigger, so the handlers are also called directly below to
    // show they check the right themselves.
    for (int id : {cmd::kDeriveGraph, cmd::kDeriveButton}) EXPECT_FALSE(frame_->Commands().Action(id)->isEnabled()) << id;
    for (void (CSpecialCommands::*handler)() : {&CSpecialCommands::OnDeriveGraph, &CSpecialCommands::OnDeriveButton}) {
        ModalDialogWatch watch;
        (frame_->Modules().Special().*handler)();
        // Lets any dialog the handler queued appear before the watch is read.
        QCoreApplication::processEvents();
        EXPECT_FALSE(watch.Shown());
    }

    GrantDerive(true);
    // With the right granted, these window types are still not data windows, so both commands stay
    // off and inert.
    for (ChildWindowType type : {childHighRate, childPerformance}) {
        frame_->GetActiveChildFrame()->SetWindowType(type);
        frame_->UpdateFrameMenus();
        for (int id : {cmd::kDeriveGraph, cmd::kDeriveButton})
            EXPECT_FALSE(frame_->Commands().Action(id)->isEnabled()) << type << " " << id;
        ModalDialogWatch watch;
        frame_->Modules().Special().OnDeriveGraph();
        QCoreApplication::processEvents();
        EXPECT_FALSE(watch.Shown()) << type;
    }
}
