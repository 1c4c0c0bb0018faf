/*
 * Builds and runs the main window. The constructor creates the window area, toolbars, status bar,
 * a repeating timer, menus, command modules and help pane, then places the window and computes the
 * first menu state. Activation and closing of child windows lead to OnChildActivate, which
 * refreshes the menus and the series combo. MenuInput gathers the active window's state, and
 * UpdateMenuState turns it into enabled actions, toolbar visibility and tool tips. Print preview
 * is a shared flag that hides toolbars, pauses polling and blocks closing. Closing asks first when
 * graphs are open, closes every child and is accepted only once none is left.
 */
#include "shell/frame/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/ChannelSetup.h"
#include "graphs/series/SeriesValues.h"
#include "graphs/window/GraphWnd.h"
#include "libraries/GuiText.h"
#include "libraries/LoggerParamLibrary.h"
#include "shell/app/AppContext.h"
#include "shell/app/StartupTimes.h"
#include "shell/commands/CommandModules.h"
#include "shell/commands/GraphOptionsCommands.h"
#include "shell/commands/RecentCommands.h"
#include "shell/commands/TableCommands.h"
#include "shell/frame/ChildFrame.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/EndDialog.h"
#include "shell/frame/IconImageList.h"
#include "shell/frame/ItemIcons.h"
#include "shell/frame/MenuTable.h"
#include "shell/frame/TarnelDoc.h"
#include "shell/frame/ToolBars.h"
#include "shell/frame/ToolTipText.h"
#include "shell/help/HelpBar.h"

namespace {

// A new main window covers the screen's work area less a twentieth on every side.
void PlaceOnScreen(QWidget& window)
{
    // With no primary screen the window keeps its default geometry.
    const QScreen* screen = QApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const int w = area.width(), h = area.height();
    // Example: a 1920x1040 work area at (0,0) gives a window at (96,52) sized 1728x936.
    window.setGeometry(area.left() + w / 20, area.top() + h / 20, w - w / 10, h - h / 10);
}

// Finds the slot entry matching the view's active slot and returns its values, storing that slot's
// channel in `channel` when it is given. Returns null when there is no view, the active slot is
// negative or no entry matches; `channel` is then left untouched.
const SeriesValues* ActiveValues(IChildView* view, const ChannelSetup** channel)
{
    if (!view) return nullptr;
    const int slot = view->ActiveSlot();
    if (slot < 0) return nullptr;
    for (const SlotSeries& s : view->Slots()) {
        if (s.slot != slot) continue;
        if (channel) *channel = s.channel;
        return s.values;
    }
    return nullptr;
}

}  // namespace

// The order of steps matters. The action set exists before the toolbars and menus that use it.
// SetUpCommands runs after the menus are built, so only actions still without text are named by
// their tip. The command modules register their handlers last.
CMainFrame::CMainFrame(AppContext& context, const std::vector<std::string>& arguments, CStartupTimes* startupTimes)
    : context_(context)
{
    // Marks the end of a start-up phase; does nothing when no timing recorder was given.
    const auto endPhase = [startupTimes](const char* phase) {
        if (startupTimes) startupTimes->Mark(phase);
    };
    setObjectName("mainFrame");
    // Closing only hides the frame; Qt does not delete it on close, so whoever holds it must
    // destroy it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    startMode_ = ParseCommandLineMode(arguments);
    officeNames_.Read(context_.Config().GetDataFolder());
    // Only the interactive mode asks before closing while graphs are open; see closeEvent.
    interactive_ = startMode_ == modeInteractive;
    iconList_ = std::make_unique<CIconImageList>();
    // The graph lists keep references to the registry and the icon list, so the icon list must be
    // created first.
    graphLists_ = std::make_unique<CGraphLists>(registry_, *iconList_);
    commands_ = new CCommandActions(this);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("windowArea");
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    // Every change of the active sub-window, including a change to none, refreshes the menus and
    // the series combo.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { OnChildActivate(); });
    endPhase("main window");

    CreateToolBars();
    status_ = new CFrameStatusBar(context_.Words(), context_.Config(), this);
    setStatusBar(status_);
    timer_ = new QTimer(this);
    timer_->setInterval(kTimerInterval);
    connect(timer_, &QTimer::timeout, this, &CMainFrame::OnTimer);
    // Every kTimerInterval milliseconds the status clock ticks and the open views poll their data
    // files.
    timer_->start();
    setWindowIcon(PaintAppIcon(128));
    setWindowTitle(
        BytesToQString(MainFrameCaption(Word(788), context_.LoggerParams().QuilletDLLGetVersion())));
    // The menus call back into UpdateMenuState through this lambda.
    menus_ = std::make_unique<CFrameMenus>(*menuBar(), *this, *mdiArea_, context_.Words(), startMode_,
                                           [this] { UpdateMenuState(); });
    SetUpCommands();
    placement_ = std::make_unique<CGraphInstaller>(*this, *this, context_);
    modules_ = std::make_unique<CCommandModules>(*this, *this, context_);
    modules_->Register(*commands_);
    endPhase("menus and toolbars");
    // The profile exporter exists only in the profile-export mode; in every other mode GraphLinks
    // hands out a null pointer for it.
    if (startMode_ == modeProfileExport) profileExport_ = std::make_unique<CFrameProfileExport>(context_.Config());
    CreateHelpPane();
    PlaceOnScreen(*this);
    // With no child window open yet, this computes the starting menu and toolbar state.
    UpdateFrameMenus();
    endPhase("help pane, menu state");
}

// The pane reads the frame's current width through a callback. Search and collapse requests are
// handled inside the pane, but hide requests go through the frame so that helpShown_ and the menu
// state follow.
void CMainFrame::CreateHelpPane()
{
    helpPane_ =
        new CHelpBar(this, context_.Words(), QStringLiteral("Tessik Tarnel"), "Tarnel Help", 723, 724, 725, 726, 729);
    helpPane_->SetFrameWidthSource([this] { return width(); });
    addDockWidget(Qt::RightDockWidgetArea, helpPane_);
    connect(helpPane_, &CHelpBar::HideRequested, this, &CMainFrame::HideHelpBar);
    connect(helpPane_, &CHelpBar::SearchRequested, helpPane_, &CHelpBar::Search);
    connect(helpPane_, &CHelpBar::CollapseRequested, helpPane_, &CHelpBar::ToggleCollapse);
    // Any nonzero value of the stored setting starts the pane shown.
    const bool shown = context_.Config().GetSystemSettings().U8(SystemSettings::kHelpPaneShown) != 0;
    if (shown)
        ShowHelpBar();
    else
        HideHelpBar();
}

CMainFrame::~CMainFrame()
{
    // Recent commands are saved here as well as in closeEvent, so they are kept even when the
    // frame is destroyed without a close event.
    modules_->Recent().SaveRecentCommands();
    // Set first, so ChildClosed and OnChildActivate ignore the closing of child windows that
    // follows.
    destroying_ = true;
    // Stops activation signals from reaching the frame while its children are deleted.
    disconnect(mdiArea_, nullptr, this, nullptr);
    // These callbacks capture `this`; clearing them keeps the combos, which outlive this
    // destructor body, from calling into the frame.
    graphToolBar_->DataViewCombo()->onListShown = nullptr;
    graphToolBar_->SeriesCombo()->onListShown = nullptr;
    // Graph windows go first: they give their numbers back to the registry.
    // Closed windows not yet deleted are no longer listed by the window area.
    for (CChildFrame* child : mdiArea_->findChildren<CChildFrame*>()) delete child;
}

// Looks the number up in the context's word table.
const char* CMainFrame::Word(int number) const { return context_.Words().GetText(number); }


// The start and graph toolbars go to the top and the font toolbar to the left; UpdateMenuState
// later decides which of them are visible.
void CMainFrame::CreateToolBars()
{
    startToolBar_ = new CStartToolBar(*commands_, this);
    graphToolBar_ = new CGraphToolBar(*commands_, context_.Words(), this);
    fontToolBar_ = new CFontToolBar(*commands_, this);
    addToolBar(Qt::TopToolBarArea, startToolBar_);
    addToolBar(Qt::TopToolBarArea, graphToolBar_);
    addToolBar(Qt::LeftToolBarArea, fontToolBar_);
    for (auto& [id, action] : commands_->Actions()) {
        const QPixmap picture = PaintCommandIcon(id);
        // A null picture leaves the action's icon as it was.
        if (!picture.isNull()) action->setIcon(QIcon(picture));
    }
    connect(graphToolBar_->DataViewCombo(), &QComboBox::activated, this, [this](int index) {
        // The chosen row's item data, not its row index, is the data-view number passed to the
        // table commands; a negative index is ignored.
        if (index >= 0) modules_->Tables().ChooseDataView(graphToolBar_->DataViewCombo()->itemData(index).toInt());
    });
    connect(graphToolBar_->SeriesCombo(), &QComboBox::activated, this, [this](int index) {
        if (index >= 0) modules_->Tables().ChooseSeries(graphToolBar_->SeriesCombo()->itemData(index).toInt());
    });
    // While a combo's drop-down list is open the active view stops drawing, and it draws again
    // when the list closes.
    auto pauseDrawing = [this](bool open) {
        if (IChildView* view = GetActiveChildView()) view->EnableDrawing(!open);
    };
    graphToolBar_->DataViewCombo()->onListShown = pauseDrawing;
    graphToolBar_->SeriesCombo()->onListShown = pauseDrawing;
}

void CMainFrame::SetUpCommands()
{
    // Each accelerator key is added to the action's existing shortcuts rather than replacing them,
    // so one command can hold several keys. Adding the action to the frame makes the key work even
    // where no visible menu or toolbar shows it.
    for (const Accelerator& accelerator : AcceleratorTable()) {
        QAction* action = commands_->Action(accelerator.id);
        QList<QKeySequence> keys = action->shortcuts();
        keys.append(QKeySequence(QString::fromLatin1(accelerator.keys)));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    // Toolbar buttons and accelerator commands outside the menus are named by their tip.
    for (auto& [id, action] : commands_->Actions()) {
        if (!action->text().isEmpty()) continue;
        ToolTipContext context;
        // Uses a default tip context; an action with no tip words stays without text.
        if (auto words = ToolTipWords(id, context); words && !words->empty())
            action->setText(BytesToQString(Word(words->front())));
    }
}

CChildFrame* CMainFrame::GetActiveChildFrame() const
{
    auto* child = qobject_cast<CChildFrame*>(mdiArea_->activeSubWindow());
    // A window that has started closing is reported as no active window, so callers never target
    // it.
    return child && !child->IsClosing() ? child : nullptr;
}

IChildView* CMainFrame::GetActiveChildView() const
{
    CChildFrame* child = GetActiveChildFrame();
    return child ? child->GetView() : nullptr;
}

CUnitTable* CMainFrame::GetActiveUnitTable() const
{
    CChildFrame* child = GetActiveChildFrame();
    // Requires a view as well as a frame; the unit table comes from the frame's document.
    return child && child->GetView() ? child->GetDocument().GetUnitTable() : nullptr;
}

GraphShellLinks CMainFrame::GraphLinks()
{
    // The profile-export pointer is null outside the profile-export mode.
    return {&modules_->GraphOptions(), profileExport_.get(), &fontReference_, &context_.Words(), &context_.Prompts()};
}

const CWordTable& CMainFrame::Words() const { return context_.Words(); }

CChildFrame* CMainFrame::OnFileNew()
{
    WindowSettings settings;
    const CAppConfig& config = context_.Config();
    settings.unitsFolder = config.GetUnitsFolder();
    settings.unitsSystem = config.GetSystemSettings().U8(SystemSettings::kUnitsSystem);
    // The status bar starts shown when the display option bits have the bit with value 2 set.
    settings.statusBarShown = (config.GetDisplaySettings().U8(DisplaySettings::kOptionBits) & 2) != 0;
    CChildFrame* child = template_.CreateWindow(*this, settings);
    mdiArea_->addSubWindow(child);
    child->resize(child->sizeHint());
    child->show();
    mdiArea_->setActiveSubWindow(child);
    // The first window is not arranged. Each later one is: ArrangeChildWindows maximises a lone
    // window, or cascades the windows when a second joins a maximised one.
    if (!firstFileNewPending_) ArrangeChildWindows();
    firstFileNewPending_ = false;
    return child;
}

int CMainFrame::RegisterOpenWindow(CChildFrame* child, ChildWindowType type) { return registry_.Register(child, type); }

void CMainFrame::ReleaseOpenWindow(ChildWindowType type, int number) { registry_.Release(type, number); }

QString CMainFrame::GetOpenWindowTitle(ChildWindowType type, int number) const
{
    // Registry numbers start at zero but titles count from one: number 0 of a type gives that
    // type's title word followed by 1.
    return BytesToQString(FormatText("%s %d", {Word(WindowTitleWord(type)), number + 1}));
}

QString CMainFrame::NextWindowTitle(ChildWindowType type)
{
    // Takes a number from the registry without a window attached and returns the title that number
    // would give.
    return GetOpenWindowTitle(type, RegisterOpenWindow(nullptr, type));
}

void CMainFrame::ArrangeChildWindows()
{
    // Counts registered numbers, not sub-windows. Example: with one open and active, that window
    // is maximised; with two and the active one maximised, all are cascaded; with three or more
    // nothing changes.
    const int open = registry_.UsedCount();
    CChildFrame* active = GetActiveChildFrame();
    if (open == 1 && active)
        active->showMaximized();
    else if (open == 2 && active && active->isMaximized())
        mdiArea_->cascadeSubWindows();
}

void CMainFrame::CloseAllWindows()
{
    // Each window closes without its own confirmation question, and windows already closing are
    // skipped; closeEvent then checks whether any window refused.
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        auto* child = qobject_cast<CChildFrame*>(window);
        if (!child || child->IsClosing()) continue;
        child->SetAskOnClose(false);
        child->close();
    }
}

bool CMainFrame::AskCloseGraphWindow() { return context_.Prompts().OkCancel(Word(1031), Word(1030)); }

void CMainFrame::ChildClosed()
{
    if (destroying_) return;
    // The refresh runs on a later turn of the event loop, after this close has finished; during
    // destruction nothing is queued.
    QTimer::singleShot(0, this, [this] { OnChildActivate(); });
}

void CMainFrame::OnChildActivate()
{
    // In print preview the toolbars and menus stay as EnterPrintPreview left them.
    if (printPreview_ || destroying_) return;
    UpdateFrameMenus();
    RefreshSeriesCombo();
}

MenuStateInput CMainFrame::MenuInput() const
{
    // Fields the code does not reach keep their defaults: with no active series the series and
    // channel fields stay unset, and with no view the view fields stay unset.
    MenuStateInput in;
    CChildFrame* child = GetActiveChildFrame();
    IChildView* view = child ? child->GetView() : nullptr;
    in.hasChild = child != nullptr;
    in.hasView = view != nullptr;
    in.type = child ? child->GetWindowType() : childEmpty;
    in.hasGraphs = view && view->HasActiveSeries();
    const ChannelSetup* channel = nullptr;
    if (const SeriesValues* values = ActiveValues(view, &channel)) {
        in.hasActiveSeries = true;
        in.categoryCode = values->categoryCode;
        if (channel) {
            // True only when both rate switches of the channel are nonzero.
            in.bothRateSwitches = channel->rateSwitch1 != 0 && channel->rateSwitch2 != 0;
            in.loggerChannel = channel->ReadFromLoggerChannel();
            in.hasDataPath = !channel->dataPath.empty();
        }
    }
    if (view) {
        in.tableMode = view->TableMode();
        in.effectiveMouseMode = view->EffectiveMouseMode();
        in.xAxisMode = view->XAxisMode();
        in.occupiedSlots = int(view->Slots().size());
        in.tableTitle = view->TableTitle();
    }
    in.hasHelpPane = helpPane_ != nullptr;
    in.helpShown = helpShown_;
    in.rights = context_.UserRights();
    in.loggerSetup = context_.LoggerParams().OffersLoggerSetup();
    // The lambda captures `this`, so the input must not outlive the frame.
    in.word = [this](int number) { return std::string(Word(number)); };
    return in;
}

void CMainFrame::UpdateMenuState()
{
    const MenuStateInput in = MenuInput();
    // The state is recomputed from scratch on each call. The graph and font toolbars show when the
    // state asks for graph toolbars, the start toolbar shows otherwise, and none show in print
    // preview.
    const MenuState state = ComputeMenuState(in);
    commands_->Apply(state);
    menus_->Apply(state);
    startToolBar_->setVisible(!state.graphToolBars && !printPreview_);
    graphToolBar_->setVisible(state.graphToolBars && !printPreview_);
    fontToolBar_->setVisible(state.graphToolBars && !printPreview_);
    if (state.statusWord) status_->showMessage(BytesToQString(Word(*state.statusWord)));
    // Without a view the data-view combo keeps its old items.
    if (in.hasView) graphToolBar_->FillDataViewCombo(state.dataView, in.tableMode);
    // Tips are rebuilt for every action because they depend on the help pane and the active
    // series; actions without a tip keep their old one.
    for (auto& [id, action] : commands_->Actions()) {
        if (std::optional<QString> tip = OnToolTipText(id)) {
            action->setToolTip(*tip);
            action->setStatusTip(*tip);
        }
    }
}

void CMainFrame::UpdateFrameMenus()
{
    IChildView* view = GetActiveChildView();
    // Before the state is computed, the view's text menu follows the user's right to edit texts,
    // and the frame takes its type from the view using the snap-to-samples setting.
    if (view && view->HasActiveSeries()) view->EnableTextMenu(context_.UserRights().Allows(Rights::Texts));
    if (CChildFrame* child = GetActiveChildFrame())
        child->TakeTypeFromView(context_.Config().GetDisplaySettings().U8(DisplaySettings::kSnapToSamples) != 0);
    UpdateMenuState();
}

void CMainFrame::RefreshSeriesCombo()
{
    QComboBox* combo = graphToolBar_->SeriesCombo();
    if (IChildView* view = GetActiveChildView())
        view->FillSeriesCombo(*combo);
    else
        combo->clear();
    UpdateMenuState();
}

void CMainFrame::OnTimer()
{
    status_->Tick();
    PollOpenViews();
}

void CMainFrame::PollOpenViews()
{
    if (printPreview_) return;
    // Polls every registered open window, not only the active one.
    registry_.ForEachOpen([](CChildFrame* child, ChildWindowType, int) {
        if (IChildView* view = child->GetView()) view->PollDataFiles();
    });
}

void CMainFrame::EnterPrintPreview()
{
    printPreview_ = true;
    if (CChildFrame* child = GetActiveChildFrame()) {
        // The active window's show state is saved; the window is then maximised and its status bar
        // hidden. The toolbars are hidden and the menu bar is disabled.
        savedShowState_ = child->GetShowState();
        child->showMaximized();
        child->HideStatusBar();
    }
    startToolBar_->hide();
    graphToolBar_->hide();
    fontToolBar_->hide();
    menus_->EnableBar(false);
    setFocus();
}

void CMainFrame::LeavePrintPreview()
{
    // Cleared before UpdateFrameMenus, otherwise UpdateMenuState would keep the toolbars hidden.
    printPreview_ = false;
    menus_->EnableBar(true);
    UpdateFrameMenus();
    if (CChildFrame* child = GetActiveChildFrame()) {
        // The status bar returns only when the display option bit with value 2 is set.
        const bool shown = (context_.Config().GetDisplaySettings().U8(DisplaySettings::kOptionBits) & 2) != 0;
        child->UpdateStatusBarVisibility(shown);
        if (child->GetShowState() != savedShowState_) {
            // State 1 restores minimised, 2 maximised, anything else normal; nothing changes if
            // the window is already in the saved state.
            if (savedShowState_ == 1)
                child->showMinimized();
            else if (savedShowState_ == 2)
                child->showMaximized();
            else
                child->showNormal();
        }
    }
}

void CMainFrame::ToggleHelpPane()
{
    // Without a help pane the toggle does nothing.
    if (!helpPane_) return;
    if (helpShown_)
        HideHelpBar();
    else
        ShowHelpBar();
}

void CMainFrame::ShowHelpBar()
{
    // The flag changes even without a pane, and the menu state is recomputed.
    helpShown_ = true;
    if (helpPane_) helpPane_->show();
    UpdateMenuState();
}

void CMainFrame::HideHelpBar()
{
    helpShown_ = false;
    if (helpPane_) helpPane_->hide();
    UpdateMenuState();
}

std::optional<QString> CMainFrame::OnToolTipText(int id) const
{
    ToolTipContext context;
    context.hasHelpPane = helpPane_ != nullptr;
    context.helpCollapsed = helpPane_ && helpPane_->IsCollapsed();
    const ChannelSetup* channel = nullptr;
    if (const SeriesValues* values = ActiveValues(GetActiveChildView(), &channel)) {
        context.hasActiveSeries = true;
        context.categoryCode = values->categoryCode;
    }
    // The tip joins the words ToolTipWords lists for the current help-pane and series context. The
    // result is nullopt when it gives no list, and an empty tip when the list is empty.
    const std::optional<std::vector<int>> words = ToolTipWords(id, context);
    if (!words) return std::nullopt;
    std::string text;
    for (int word : *words) text += Word(word);
    return BytesToQString(text);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Closing is refused while print preview is on.
    if (printPreview_) {
        event->ignore();
        return;
    }
    // The end dialog asks only in interactive mode with a graph open; rejecting it keeps the
    // program running.
    if (interactive_ && graphLists_->AnyGraphOpen()) {
        CEndDialog dialog(context_.Words(), this);
        if (dialog.exec() != QDialog::Accepted) {
            event->ignore();
            return;
        }
    }
    CloseAllWindows();
    // A window that is still open and not closing after CloseAllWindows refused to close, and the
    // whole close is cancelled.
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        auto* child = qobject_cast<CChildFrame*>(window);
        if (child && !child->IsClosing()) {
            event->ignore();
            return;
        }
    }
    // The timer stops only once closing is certain.
    timer_->stop();
    modules_->Recent().SaveRecentCommands();
    event->accept();
}
