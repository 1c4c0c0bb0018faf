// Every action of the main window in every kind of state (about a minute under the sanitizers,
// so the suite is labelled slow): the menu bar with its submenus, the
// toolbars, the items of the zoom-region, export and overlay pop-ups and the graph pane's
// pop-up. Each command is known to the command table; an enabled one has its handler and,
// triggered once, leaves a trace; the commands still to be built are greyed and unbound;
// without rights the guarded commands are greyed and their handlers, called directly, open,
// call and write nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <set>

#include "graphs/series/GraphSeries.h"
#include "graphs/view/TarnelView.h"
#include "graphs/window/interaction/GraphPopupMenu.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "libraries/ConfigLibrary.h"
#include "libraries/LoggerParamLibrary.h"
#include "libraries/TransducerLibrary.h"
#include "shell/commands/ConfigurationCommands.h"
#include "shell/commands/DataOptionsCommands.h"
#include "shell/commands/DownloadCommands.h"
#include "shell/commands/ExportCommands.h"
#include "shell/commands/GraphOptionsCommands.h"
#include "shell/commands/OpeningCommands.h"
#include "shell/commands/PrintCommands.h"
#include "shell/commands/SpecialCommands.h"
#include "shell/commands/StartCommands.h"
#include "shell/commands/TransducerCommands.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FrameViewShell.h"
#include "shell/commands/CommandModules.h"
#include "shell/frame/MainFrame.h"
#include "support/ModalDialogWatch.h"
#include "support/RecordBytes.h"
#include "DemoFrameFixture.h"
#include "MenuWalk.h"

namespace {

// Every library call, by name, in the order made; the data choice answers with the logger
// file set it holds.
class ScriptedLibraries : public ScriptedDataChoice,
                          public IConfigLibrary,
                          public ILoggerParamLibrary,
                          public ITransducerLibrary {
public:
    // Trace counts only the size of this list, so any library call, whatever its name, counts as a
    // trace.
    std::vector<std::string> calls;

    // The call is logged first and then answered by ScriptedDataChoice with the kind, result and
    // request that SetUp sets on this object.
    int PyxorDLLViewDataSelect(QWidget* frame, void* context, const uint8_t* rights, const DataChoiceSettings& settings,
                               const IIconList* icons, int reserved, DataRequestKind* k, DataRequestResult* r,
                               DataRequest* q, int o1, int o2, int o3, int o4) override
    {
        Called("data choice");
        return ScriptedDataChoice::PyxorDLLViewDataSelect(frame, context, rights, settings, icons, reserved, k, r, q, o1,
                                                          o2, o3, o4);
    }
    // The call is only logged, and it returns 0 without filling the location outputs.
    int PyxorDLLFunctionSetLocationSelect(QWidget*, void*, const uint8_t*, const char*, const DataChoiceSettings&, const IIconList*,
                                          int, int, int*, std::string*) override
    {
        return Called("location choice");
    }

    // Each library reports the fixed version "s".
    const char* AmbrelDLLGetVersion() override { return "s"; }
    int AmbrelDLLInitialiseUserDatabasePath(CUserAccounts&, CAppConfig&) override { return Called("users"); }
    int AmbrelDLLDisplayDatabasePath(CAppConfig&, void*, const uint8_t*, int) override { return Called("database"); }
    int AmbrelDLLDisplayViewSimple(CAppConfig&, void*, const uint8_t*, int) override { return Called("simple"); }
    int AmbrelDLLDisplayViewAdvanced(CAppConfig&, void*, const uint8_t*, int) override { return Called("advanced"); }

    const char* QuilletDLLGetVersion() override { return "s"; }
    int QuilletWizardDownload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, int, int) override
    {
        return Called("wizard download");
    }
    int QuilletAdvancedDownload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, AdvancedDownloadParams*,
                                int, int) override
    {
        return Called("advanced download");
    }
    int QuilletWizardUpload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, int, int) override
    {
        return Called("wizard upload");
    }
    int QuilletDisplayParamsFromDataHeaderFile(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*,
                                               std::string headerPath, int32_t) override
    {
        return Called("header " + headerPath);
    }
    int CheckPromptPerformFTP2ToVellquayUpload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*) override
    {
        return Called("upload check");
    }

    const char* KelvoryDLLGetVersion() override { return "s"; }
    int KelvoryDLLEditTransducer(QWidget*, void*, const uint8_t*, const TransducerSettings&, const IIconList*, CTransducerParams&,
                                 const uint8_t*, const uint8_t*, int) override
    {
        return Called("transducer");
    }

private:
    // Appends the name and returns 0, so every scripted library call reports 0 to its caller.
    int Called(std::string name)
    {
        calls.push_back(std::move(name));
        return 0;
    }
};

}  // namespace

// Links and files handed to the desktop, noted instead of opened.
class OpenedLinks : public QObject {
    Q_OBJECT
public:
    OpenedLinks()
    {
        // QDesktopServices then hands each URL with one of these schemes to the Open slot, named
        // here by string, and nothing is launched.
        for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~OpenedLinks() override
    {
        // The handlers are removed on destruction, so later desktop calls cannot reach an object
        // that no longer exists.
        for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
    }
    // Trace reads the size of this list as the links count.
    std::vector<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened.push_back(url); }

private:
    static constexpr const char* kSchemes[] = {"file", "http", "https", "mailto"};
};

namespace {

// What an action can change: each field is a trace when it differs after the action.
struct FrameTrace {
    // The counts come from lists that only grow, so any new entry after an action shows up as a
    // difference.
    size_t closed = 0, prompts = 0, libraryCalls = 0, started = 0, links = 0;
    bool frameVisible = false, helpShown = false;
    int windows = 0, windowType = -1;
    QRect geometry;
    int slotCount = 0, activeSlot = -1, mouseMode = -1, graphType = -1, tableMode = -1;
    bool tableBelow = false;
    int32_t visibleStart = 0, visibleEnd = 0;
    float yMinimum = 0, yMaximum = 0;
    // This is the cache key of the clipboard image; copying a new picture to the clipboard changes
    // it.
    qint64 clipboard = 0;

    // The defaulted comparison checks every field, including geometry and clipboard, which
    // operator<< does not print.
    bool operator==(const FrameTrace&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FrameTrace& t)
{
    // gtest uses this operator to show a trace in the message when an EXPECT_EQ on traces fails.
    return out << "{closed " << t.closed << ", prompts " << t.prompts << ", library " << t.libraryCalls << ", started "
               << t.started << ", links " << t.links << ", visible " << t.frameVisible << ", help " << t.helpShown
               << ", windows " << t.windows << ", type " << t.windowType << ", slots " << t.slotCount << ", active "
               << t.activeSlot << ", mouse " << t.mouseMode << ", graph type " << t.graphType << ", table "
               << t.tableMode << (t.tableBelow ? " below" : " beside") << ", x " << t.visibleStart << ".."
               << t.visibleEnd << ", y " << t.yMinimum << ".." << t.yMaximum << "}";
}

// The suite's programs the Start menu offers, installed as empty files in the program folder.
void InstallSuitePrograms(const std::string& programFolder)
{
    for (const SuiteProgramRow& row : SuitePrograms()) {
        // Rows with key 0 are skipped, so they get no file.
        if (row.Key() == 0) continue;
        const std::filesystem::path folder = std::filesystem::path(programFolder) / row.Folder();
        std::filesystem::create_directories(folder);
        const std::filesystem::path program = folder / row.Executable();
        // Writes an empty file, replacing any file already at that path.
        std::ofstream(program) << "";
        // With the default replace option, this sets the permissions to exactly read, write and
        // execute for the owner.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
}

class CommandWalkSlow : public DemoFrameFixture {
protected:
    // The starter is replaced by a lambda that counts each launch and reports success, so Start
    // menu commands run no program.
    void InstallViews(CMainFrame& frame) override
    {
        InstallGraphViewFactory(frame);
        frame.Modules().Start().SetStarter([this](const QString&, const QStringList&, const QString&) {
            ++started_;
            return true;
        });
    }
    void SetUp() override
    {
        // The base SetUp runs first; the watch is made only after it, as the comment on watch_
        // requires.
        DemoFrameFixture::SetUp();
        watch_ = std::make_unique<ModalWatch>();
        InstallSuitePrograms(current_.path());
        // The data choice is scripted before MakeFrame, so the first opening of a data file
        // already receives this logger file set.
        libraries_.kind = kKindFile;
        libraries_.result.path = FileSetBase(DemoFolder(), "1001001", "A0001001.01H");
        libraries_.result.fileKind = DataRequestResult::kLoggerData;
        libraries_.request.SetChannel(-1);
        // One object is passed four times, once for each library interface it implements.
        MakeFrame({&libraries_, &libraries_, &libraries_, &libraries_});
        // The recent list holds the file set from here on.
        FileSetWindow();
    }

    static void Settle()
    {
        // Sending DeferredDelete on its own pass deletes the objects scheduled with deleteLater,
        // such as closed windows; the last processEvents then handles whatever those deletions
        // posted.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Lets the posted events of a new state run, then makes sure its last window is the active
    // one (showing the main window again after Exit hid it leaves none active).
    void Settled() const
    {
        Settle();
        QMdiArea& area = *frame_->MdiArea();
        // Without an active window, the menus would update as though no window were open, even
        // when some are.
        if (!area.activeSubWindow() && !area.subWindowList().isEmpty()) area.setActiveSubWindow(area.subWindowList().back());
        // Menu and toolbar enabled states are recomputed from the state that has just been
        // settled.
        frame_->UpdateFrameMenus();
    }

    // ---- the states ----
    void NoWindow()
    {
        frame_->CloseAllWindows();
        Settle();
        frame_->UpdateFrameMenus();
    }
    void EmptyWindow()
    {
        NoWindow();
        // Opens a single child that holds no series.
        frame_->OnFileNew();
        Settled();
    }
    // The pressure and flow channels of a logger file set, read from its files.
    void FileSetWindow()
    {
        NoWindow();
        frame_->OnFileNew();
        // The opening goes through the scripted data choice, which answers with the file set
        // configured in SetUp.
        frame_->Modules().Opening().OnOpenDataFile();
        frame_->UpdateFrameMenus();
        frame_->RefreshSeriesCombo();
        // These are ASSERTs, so a failure returns only from this function; callers check
        // HasFatalFailure before going on.
        ASSERT_NE(frame_->GetActiveChildView(), nullptr);
        ASSERT_EQ(frame_->GetActiveChildView()->Slots().size(), 2u);
        ASSERT_EQ(frame_->GetActiveChildFrame()->GetWindowType(), childData);
        Settled();
    }
    // A performance window plotting the pressure against itself.
    void XYWindow()
    {
        FileSetWindow();
        // Stops here when FileSetWindow failed, because the series read below would not exist.
        if (HasFatalFailure()) return;
        const CGraphSeries& source = *frame_->GetActiveChildView()->GraphWindow()->Plot().GetSeries(-1);
        auto points = std::make_unique<CGraphSeries>(seriesXY, SeriesSettings{});
        SeriesValues& v = points->Values();
        // The source must hold at least 96 values. The same values serve as x and y, so every
        // point lies on the diagonal and each axis has the same minimum and maximum.
        v.values.assign(source.Values().values.begin(), source.Values().values.begin() + 96);
        v.xValues.assign(v.values.begin(), v.values.end());
        v.count = 96;
        v.minimum = v.xMinimum = *std::min_element(v.values.begin(), v.values.end());
        v.maximum = v.xMaximum = *std::max_element(v.values.begin(), v.values.end());
        v.name = "Performance";
        points->Channel().origin = SeriesOrigin::madeByTool;
        CChildFrame* child = frame_->OnFileNew();
        child->SetWindowType(childPerformance);
        IChildView* view = frame_->GetActiveChildView();
        // Prepare and the test below both check for X axis mode 3.
        view->SetXAxisMode(3);
        view->GraphWindow()->SetGraphType(graphPoints);
        int slot = -1;
        // InstallSeries takes ownership of the series; 0 is the success result expected here.
        ASSERT_EQ(view->InstallSeries(std::move(points), slot), 0);
        view->ResetCurrentSlot();
        frame_->UpdateFrameMenus();
        frame_->RefreshSeriesCombo();
        ASSERT_EQ(view->XAxisMode(), 3);
        Settled();
    }
    void DenyEveryRight()
    {
        // Writes one rights file for each of rows 2 and 3 and reads it back into the accounts. For
        // example, row 2 gets "row2.prf", holding a record of 212 bytes, and is read with count
        // 12.
        for (auto [row, count] : {std::pair{2, 12}, std::pair{3, 22}}) {
            const std::string name = "row" + std::to_string(row) + ".prf";
            rights_.WriteBytes(name, RecordBytes().Record('R', 1, std::vector<uint8_t>(200 + size_t(count), 0)).Bytes());
            ASSERT_TRUE(context_->Accounts().ReadRightsFile(rights_.path(), name, 1, row, count));
        }
        // The menus reread the rights now held by the accounts.
        frame_->UpdateFrameMenus();
    }

    // ---- traces ----
    FrameTrace Trace(const ModalWatch& watch) const
    {
        FrameTrace t;
        t.closed = watch.Closed().size();
        t.prompts = prompts_.asked.size();
        t.libraryCalls = libraries_.calls.size();
        t.started = size_t(started_);
        t.links = links_.opened.size();
        t.frameVisible = frame_->isVisible();
        t.helpShown = frame_->IsHelpShown();
        t.windows = int(frame_->MdiArea()->subWindowList().size());
        // Window type and geometry are filled only while a child is active; otherwise they keep -1
        // and an empty rectangle.
        if (CChildFrame* child = frame_->GetActiveChildFrame()) {
            t.windowType = child->GetWindowType();
            t.geometry = child->geometry();
        }
        // Only a CTarnelView contributes the graph fields; any other view leaves them at their
        // defaults.
        if (auto* view = dynamic_cast<CTarnelView*>(frame_->GetActiveChildView())) {
            CGraphWnd& graph = *view->GraphWindow();
            t.slotCount = int(view->Slots().size());
            t.activeSlot = graph.Plot().ActiveSlot();
            t.mouseMode = graph.Interaction().MouseModes().Mode();
            t.graphType = graph.Plot().GraphType();
            t.tableMode = view->TableMode();
            t.tableBelow = view->TableBelow();
            t.visibleStart = graph.Plot().extent.visibleStart;
            t.visibleEnd = graph.Plot().extent.visibleEnd;
            // The y range is read only when GetSeriesAxis(-1) returns an axis.
            if (const SeriesAxis* axis = graph.Plot().GetSeriesAxis(-1)) {
                t.yMinimum = axis->visibleMinimum;
                t.yMaximum = axis->visibleMaximum;
            }
        }
        t.clipboard = QApplication::clipboard()->image().cacheKey();
        return t;
    }

    // Puts the window where the action has something to change: a zoom command finds the graph
    // zoomed in, a graph type finds another type, a table mode another mode, the table export
    // commands a data table and an arrangement of windows another arrangement.
    void Prepare(int id) const
    {
        // Windows are tiled before Cascade and cascaded before the tile commands, so each
        // arrangement command has something to change.
        if (id == cmd::kCascade) frame_->MdiArea()->tileSubWindows();
        if (id == cmd::kTileHorizontally || id == cmd::kTileVertically) frame_->MdiArea()->cascadeSubWindows();
        IChildView* view = frame_->GetActiveChildView();
        CGraphWnd* graph = view ? view->GraphWindow() : nullptr;
        // Without a graph or an active slot, nothing further can be prepared.
        if (!graph || graph->Plot().ActiveSlot() < 0) return;
        const std::set<int> zooms = {cmd::kZoomOut, cmd::kZoomOutButton, cmd::kZoomFull, cmd::kZoomFullButton};
        if (zooms.count(id) || (id >= cmd::kZoomRegionFirst && id <= cmd::kZoomRegionLast) ||
            (id >= cmd::kZoomRegionPopupFirst && id <= cmd::kZoomRegionPopupLast)) {
            const SeriesAxis& axis = *graph->Plot().GetSeriesAxis(-1);
            const int32_t fullStart = graph->Plot().extent.fullStart;
            // Zooms to 3600–7200 past the full start and to the lower half of the y range, so the
            // zoom-out, full and region commands have a change to make. For example, a full y
            // range of 0..10 is zoomed to 0..5.
            graph->Zoom().ZoomTo(fullStart + 3600, fullStart + 7200, axis.fullMinimum,
                          (axis.fullMinimum + axis.fullMaximum) / 2, 0);
        }
        // In X-Y mode only points and line exist, so each of the two finds the other type.
        // Otherwise they, and every type up to 3D bar, find 3D ribbon. The next line then moves 3D
        // ribbon and 3D filled line to line, because 3D ribbon would already be their own state.
        if (id == cmd::kGraphTypePoints || id == cmd::kGraphTypeLine)
            graph->SetGraphType(graph->Plot().xAxisMode == 3 ? (id == cmd::kGraphTypeLine ? graphPoints : graphLine)
                                                           : graph3DRibbon);
        else if (id >= cmd::kGraphTypePoints && id <= cmd::kGraphType3DBar)
            graph->SetGraphType(graph3DRibbon);
        if (id == cmd::kGraphType3DRibbon || id == cmd::kGraphType3DFilledLine) graph->SetGraphType(graphLine);
        const std::set<int> dataTables = {cmd::kCursorValues, cmd::kExportDataTable, cmd::kOpenTableAsCsv,
                                          cmd::kOpenTableAsText};
        const std::set<int> otherModes = {cmd::kTabularData,  cmd::kTabularAllData, cmd::kDataSummary,
                                          cmd::kAllDataSummary, cmd::kStatistics,   cmd::kStatisticsAll,
                                          cmd::kReport};
        // The table commands find mode 1 and the other table commands find mode 0, so each finds a
        // mode it can change.
        if (dataTables.count(id)) view->ShowTable(1);
        if (otherModes.count(id)) view->ShowTable(0);
        frame_->UpdateFrameMenus();
    }

    // The ids to trigger in the state: every enabled command of the menus and toolbars and the
    // items of the zoom-region pop-up, Exit aside.
    std::vector<int> EnabledCommands() const
    {
        std::vector<int> enabled;
        for (QAction* action : FrameCommandActions(*frame_)) {
            bool isCommand = false;
            const int id = action->data().toInt(&isCommand);
            // Only int-valued actions known to the command table and reachable by a user count.
            // Exit is left out here because Walk triggers it last, since it hides the frame.
            if (isCommand && frame_->Commands().Find(id) && IsReachable(action) && id != cmd::kExit)
                enabled.push_back(id);
        }
        // The zoom-region button's pop-up offers its items while the button can be pressed.
        if (std::count(enabled.begin(), enabled.end(), cmd::kZoomRegionButton))
            for (int id = cmd::kZoomRegionPopupFirst; id <= cmd::kZoomRegionPopupLast; ++id)
                if (QAction* action = frame_->Commands().Find(id); action && action->isEnabled()) enabled.push_back(id);
        std::sort(enabled.begin(), enabled.end());
        // Sorting and removing duplicates keeps each id once, even when its action sits both in a
        // menu and on a toolbar.
        enabled.erase(std::unique(enabled.begin(), enabled.end()), enabled.end());
        return enabled;
    }

    // An enabled action a user can reach: through its accelerator, a menu whose every level is
    // enabled, or a shown toolbar.
    static bool IsReachable(QAction* action)
    {
        if (!action->isEnabled()) return false;
        // Any shortcut makes the action reachable, whether or not its menu is enabled.
        if (!action->shortcuts().isEmpty()) return true;
        for (QObject* place : action->associatedObjects()) {
            if (auto* bar = qobject_cast<QToolBar*>(place); bar && !bar->isHidden()) return true;
            auto* menu = qobject_cast<QMenu*>(place);
            // Climbs from the menu to its parent menus, requiring each level's menu action to be
            // enabled. A menu with no parent QMenu, such as one on the menu bar, ends the climb as
            // reachable, and a greyed level moves on to the next place.
            while (menu && menu->menuAction()->isEnabled()) {
                QMenu* parent = nullptr;
                for (QObject* up : menu->menuAction()->associatedObjects())
                    if (auto* m = qobject_cast<QMenu*>(up)) parent = m;
                // Reaching a menu with no parent menu means every level above the action was
                // enabled.
                if (!parent) return true;
                menu = parent;
            }
        }
        return false;
    }

    // Walks every command in the state `build` makes, then the graph pane's pop-up, then Exit.
    void Walk(const char* when, const std::function<void()>& build)
    {
        SCOPED_TRACE(when);
        build();
        if (HasFatalFailure()) return;
        // These MenuWalk checks run on the fresh state, before any action is triggered.
        ExpectNoEnabledItemWithoutHandler(*frame_, when);
        ExpectEveryUnboundCommandOpen(*frame_, when);
        // The baseline shape against which each action's effect on the windows is judged.
        const FrameTrace shape = Trace(*watch_);
        for (int id : EnabledCommands()) {
            Prepare(id);
            QAction* action = frame_->Commands().Find(id);
            // A step of Prepare, such as showing a table, can grey the command, and it is then
            // skipped.
            if (!action->isEnabled()) continue;  // greyed by what the preparation changed
            const FrameTrace before = Trace(*watch_);
            action->trigger();
            Settle();
            const FrameTrace after = Trace(*watch_);
            EXPECT_FALSE(after == before) << when << ": " << id << " left no trace";
            // When an action opened or closed windows, changed the slots or window type, or hid
            // the frame, the state is rebuilt so the next command meets it again. Smaller changes,
            // such as zoom or graph type, are carried on to the next command.
            if (after.windows != shape.windows || after.slotCount != shape.slotCount || after.windowType != shape.windowType ||
                !after.frameVisible) {
                frame_->show();
                build();
                if (HasFatalFailure()) return;
            }
        }
        WalkGraphPopup(when);
        if (HasFatalFailure()) return;
        // Exit runs on a freshly built state, and the frame is shown again afterwards because Exit
        // hides it.
        build();
        const FrameTrace before = Trace(*watch_);
        frame_->Commands().Find(cmd::kExit)->trigger();
        Settle();
        EXPECT_FALSE(Trace(*watch_) == before) << when << ": Exit left no trace";
        frame_->show();
    }

    // Each item of the graph pane's pop-up: read-outs greyed, every enabled item leaving a trace.
    void WalkGraphPopup(const char* when)
    {
        IChildView* view = frame_->GetActiveChildView();
        CGraphWnd* graph = view ? view->GraphWindow() : nullptr;
        if (!graph || graph->Plot().ActiveSlot() < 0) return;
        // Each end is halved before adding, so the sum cannot overflow: 2,000,000,000 +
        // 2,000,000,000 would exceed int32, while the halves give 2,000,000,000. Odd ends lose
        // one, as with 3 and 5 giving 3.
        const int32_t middle = graph->Plot().extent.visibleStart / 2 + graph->Plot().extent.visibleEnd / 2;
        std::vector<PopupItem> leaves;
        // Separators are skipped, and only enabled submenus are descended into. Every leaf is
        // kept, disabled ones included, so the read-out check below sees them.
        std::function<void(const std::vector<PopupItem>&)> collect = [&](const std::vector<PopupItem>& items) {
            for (const PopupItem& item : items) {
                if (item.separator) continue;
                if (item.submenu) {
                    if (item.enabled) collect(item.children);
                } else {
                    leaves.push_back(item);
                }
            }
        };
        collect(BuildGraphPopupMenu(graph->Interaction().CollectPopupState(middle, graph->width() / 2, graph->height() / 2),
                                    graph->Interaction().GetPopupTexts()));
        ASSERT_FALSE(leaves.empty()) << when;
        for (const PopupItem& item : leaves) {
            // An item with no action is a read-out and must be greyed.
            if (item.action == PopupAction::none) {
                EXPECT_FALSE(item.enabled) << when << ": read-out " << item.text;
                continue;
            }
            if (!item.enabled) continue;
            // Choosing the slot that is already active would change nothing, so it is skipped.
            if (item.action == PopupAction::selectGraph && item.slot == graph->Plot().ActiveSlot()) continue;  // in place
            // The graph is first set to another type so the item has a type to change.
            if (item.action == PopupAction::command && GraphTypeOfCommand(item.command) >= 0)
                graph->SetGraphType(GraphTypeOfCommand(item.command) == graphLine ? graphPoints : graphLine);
            // Unlike Prepare, this zooms the y range to its full extent and narrows only the x
            // range.
            if (item.action == PopupAction::command && (item.command == commandZoomOut || item.command == commandZoomFull))
                graph->Zoom().ZoomTo(graph->Plot().extent.fullStart + 3600, graph->Plot().extent.fullStart + 7200,
                              graph->Plot().GetSeriesAxis(-1)->fullMinimum, graph->Plot().GetSeriesAxis(-1)->fullMaximum, 0);
            const FrameTrace before = Trace(*watch_);
            graph->Interaction().RunPopupItem(item);
            Settle();
            EXPECT_FALSE(Trace(*watch_) == before)
                << when << ": pop-up item " << item.text << " left no trace";
        }
    }

    ScriptedLibraries libraries_;
    OpenedLinks links_;
    int started_ = 0;
    std::unique_ptr<ModalWatch> watch_;  // made once the application is
};

}  // namespace

// Every enabled action has its handler and leaves a trace: one walk a state, each its own case
// so that the states are walked side by side.
TEST_F(CommandWalkSlow, EveryEnabledActionWithoutAWindowLeavesATrace)
{
    Walk("no window", [this] { NoWindow(); });
    // The no-window state must have launched at least one program through the scripted starter.
    EXPECT_GT(started_, 0) << "the Start menu's programs were offered";
}

TEST_F(CommandWalkSlow, EveryEnabledActionOfAnEmptyWindowLeavesATrace)
{
    Walk("an empty window", [this] { EmptyWindow(); });
}

TEST_F(CommandWalkSlow, EveryEnabledActionOfALoggerFileSetsWindowLeavesATrace)
{
    Walk("a logger file set's pressure and flow", [this] { FileSetWindow(); });
}

TEST_F(CommandWalkSlow, EveryEnabledActionOfAnXYWindowLeavesATrace)
{
    Walk("an X-Y window", [this] { XYWindow(); });
}

TEST_F(CommandWalkSlow, AnXYWindowGreysAndLeavesOutTheOtherGraphTypes)
{
    XYWindow();
    for (int id : {cmd::kGraphTypeFilledLine, cmd::kGraphType3DLine, cmd::kGraphType3DFilledLine,
                   cmd::kGraphType3DRibbon, cmd::kGraphTypeBar, cmd::kGraphType3DBar})
        EXPECT_FALSE(frame_->Commands().Find(id)->isEnabled()) << id;
    CGraphWnd& graph = *frame_->GetActiveChildView()->GraphWindow();
    const std::vector<PopupItem> menu =
        BuildGraphPopupMenu(graph.Interaction().CollectPopupState(graph.Plot().extent.visibleStart, 10, 10), graph.Interaction().GetPopupTexts());
    for (const PopupItem& item : menu)
        if (item.submenu && item.text == graph.Interaction().GetPopupTexts()[popupGraphType]) {
            ASSERT_EQ(item.children.size(), 2u) << "points and line";
            EXPECT_EQ(item.children[0].command, commandPoints);
            EXPECT_EQ(item.children[1].command, commandLine);
        }
    // A direct call that bypasses the greyed menu must still leave the type at points, the type
    // XYWindow set.
    frame_->Modules().GraphOptions().OnGraphTypeCommand(commandBar);
    EXPECT_EQ(graph.Plot().GraphType(), graphPoints) << "refused when called directly";
}

TEST_F(CommandWalkSlow, TheEditDataStartModeWalksLikeTheOthers)
{
    // The frame is rebuilt with start-mode arguments, so InstallViews has to run again for the new
    // frame.
    frame_.reset();
    frame_ = std::make_unique<CMainFrame>(*context_, std::vector<std::string>{"tarnel", "-1", "edit", "data"});
    InstallViews(*frame_);
    frame_->resize(1100, 750);
    frame_->show();
    ASSERT_EQ(frame_->GetStartMode(), modeEditData);
    Walk("start mode 7 with a logger file set", [this] { FileSetWindow(); });
}

TEST_F(CommandWalkSlow, WithoutRightsTheGuardedCommandsAreGreyedAndDoNothing)
{
    // The rights are denied on a frame that already holds the file set. Because they live in the
    // context's accounts, each FileSetWindow rebuild inside Walk keeps them.
    FileSetWindow();
    DenyEveryRight();
    Walk("a logger file set with no right", [this] { FileSetWindow(); });

    FileSetWindow();
    const int guarded[] = {32776, 32795, 32796, 32783, 32794, 32897, 57607, 57609, 57606, 32862, 32893, 32900,
                           32901, 32908, 32895, 32849, 32853, 32855, 32960, 32965, 32801, 32933, 32806, 32807,
                           32910, 32863, 32865, 32866, 32867, 32868, 32874, 32875, 32876, 32878, 32882, 32913,
                           32914, 32969, 32851, 32915, 32916};
    // Ids that the command table does not hold are skipped instead of failing.
    for (int id : guarded) {
        if (QAction* action = frame_->Commands().Find(id)) {
            EXPECT_FALSE(action->isEnabled()) << id;
        }
    }

    // The handlers themselves, as an enabled button or key could reach them.
    const std::vector<std::pair<const char*, std::function<void()>>> handlers = {
        {"download wizard", [this] { frame_->Modules().Download().OnDownloadWizard(); }},
        {"download button", [this] { frame_->Modules().Download().OnDownloadWizardButton(); }},
        {"advanced download", [this] { frame_->Modules().Download().OnAdvancedDownload(); }},
        {"configure logger", [this] { frame_->Modules().Configuration().OnConfigureLoggerWizard(); }},
        {"print", [this] { frame_->Modules().Print().OnFilePrint(); }},
        {"print preview", [this] { frame_->Modules().Print().OnFilePrintPreview(); }},
        {"print setup", [this] { frame_->Modules().Print().OnFilePrintSetup(); }},
        {"graph titles", [this] { frame_->Modules().GraphOptions().OnGraphTitles(); }},
        {"enter text", [this] { frame_->Modules().GraphOptions().OnEnterText(); }},
        {"edit text", [this] { frame_->Modules().GraphOptions().OnEditText(); }},
        {"text tool", [this] { frame_->Modules().GraphOptions().OnTextTool(); }},
        {"units and limits", [this] { frame_->Modules().DataOptions().OnUnitsLimits(); }},
        {"times", [this] { frame_->Modules().DataOptions().OnTimes(); }},
        {"scaling", [this] { frame_->Modules().DataOptions().OnScaling(); }},
        {"export data", [this] { frame_->Modules().Export().OnExportData(); }},
        {"export table", [this] { frame_->Modules().Export().OnExportDataTable(); }},
        {"table as CSV", [this] { frame_->Modules().Export().OnOpenTableAsCsv(); }},
        {"table as text", [this] { frame_->Modules().Export().OnOpenTableAsText(); }},
        {"export pop-up", [this] { frame_->Modules().Export().OnExportMenu(); }},
        {"frequency", [this] { frame_->Modules().Special().OnFrequencyDistribution(); }},
        {"bands", [this] { frame_->Modules().Special().OnBandsDistribution(); }},
        {"performance", [this] { frame_->Modules().Special().OnPerformanceGraph(); }},
        {"pipe test", [this] { frame_->Modules().Special().OnPipeTest(); }},
        {"daily overlay", [this] { frame_->Modules().Special().OnDailyOverlay(); }},
        {"weekly overlay", [this] { frame_->Modules().Special().OnWeeklyOverlay(); }},
        {"4-weekly overlay", [this] { frame_->Modules().Special().On4WeeklyOverlay(); }},
        {"overlay pop-up", [this] { frame_->Modules().Special().OnOverlayMenu(); }},
        {"transducers", [this] { frame_->Modules().Transducer().OnTransducers(); }},
    };
    // Maps each regular file in the demo folder and the current folder to its last write time, so
    // any new, removed or rewritten file changes the map.
    const auto files = [this] {
        std::map<std::string, std::filesystem::file_time_type> found;
        for (const std::string& root : {DemoFolder(), current_.path()})
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
                if (entry.is_regular_file()) found[entry.path().string()] = entry.last_write_time();
        return found;
    };
    const auto filesBefore = files();
    for (const auto& [name, handler] : handlers) {
        const FrameTrace before = Trace(*watch_);
        handler();
        Settle();
        // Any difference in the trace, such as a prompt, a dialog, a library call or a change to a
        // window, fails here and names the handler.
        EXPECT_EQ(Trace(*watch_), before) << name << " acted without its right";
    }
    EXPECT_EQ(files(), filesBefore) << "nothing written";
}

TEST_F(CommandWalkSlow, TheFrameworkIdsWithoutWorkHaveNoAction)
{
    // Find returns nullptr for an id that has no action in the command table.
    for (int id : {57601, 32886, 57634, 57635, 57637, 57643, 57680, 57681})
        EXPECT_EQ(frame_->Commands().Find(id), nullptr) << id;
}

#include "CommandWalkTest.moc"
