/*
 * Runs the graph-option commands on the active window's graph: text annotations, titles, the
 * data-source memo, masking, zoom, graph type, and removing or stepping through series. Most
 * handlers get their window from `ActiveSeriesWindow`, which yields one only when the window shows
 * a series, and check the user right for the command first. After an accepted dialog,
 * `RefreshAfterDialog` rebuilds the view's table and updates the menus. The text-library path is
 * fixed once, when the object is built. Text annotations are addressed from 1, and a change to
 * them sets the channel's `annotationsModified` flag.
 */
#include "shell/commands/GraphOptionsCommands.h"

#include <QCursor>
#include <QDialog>
#include <QMenu>
#include <QMetaObject>
#include <algorithm>
#include <functional>

#include "analysis/dialogs/WordText.h"
#include "analysis/graphoptions/ZoomDlg.h"
#include "analysis/mask/MaskGraphsDlg.h"
#include "analysis/memo/MemoDlg.h"
#include "analysis/memo/MemoSource.h"
#include "analysis/texts/AddTextDlg.h"
#include "analysis/texts/TextListDlg.h"
#include "analysis/titles/GraphNames.h"
#include "analysis/titles/GraphTitlesDlg.h"
#include "datastore/records/PathResolver.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"
#include "libraries/GuiText.h"
#include "shell/app/AppContext.h"
#include "shell/commands/FrameServices.h"
#include "shell/frame/ChildFrame.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/GraphLists.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/GraphPopupMenu.h"
#include "graphs/window/interaction/MouseModeController.h"
#include "graphs/window/plot/PlotState.h"

namespace {

constexpr int kDeleteTextQuestion = 1372;
constexpr int kDeleteTextCaption = 1373;
constexpr int kWordRemoveGraphCaption = 1028;
constexpr int kWordRemoveGraphQuestion = 1029;
constexpr int kWordRemoveAllCaption = 1396;
constexpr int kWordRemoveAllQuestion = 1397;
constexpr int kNoMemoWord = 1566;
constexpr int kWordFirstZoomRegion = 1305;
// There are nine zoom regions. Each region `i` uses menu command `kZoomRegionFirst + i`, pop-up
// command `kZoomRegionPopupFirst + i` and label word `kWordFirstZoomRegion + i`, so all three
// ranges must stay in the same order.
constexpr int kZoomRegionCount = 9;

// Pairs a menu command id with the graph command passed to the graph window's interaction.
struct GraphTypeItem {
    int id;
    int graphCommand;
};

constexpr GraphTypeItem kGraphTypeItems[] = {
    {cmd::kGraphTypePoints, commandPoints},   {cmd::kGraphTypeLine, commandLine},
    {cmd::kGraphTypeFilledLine, commandFilledLine}, {cmd::kGraphType3DLine, command3DLine},
    {cmd::kGraphType3DFilledLine, command3DFilledLine}, {cmd::kGraphType3DRibbon, command3DRibbon},
    {cmd::kGraphTypeBar, commandBar},         {cmd::kGraphType3DBar, command3DBar},
};

// Resolves `graphtxt.dat` in the program folder; the constructor uses the result as the text
// library's path.
std::string LibraryPath(const CAppConfig& config)
{
    return ResolveExistingPath(config.GetProgramFolder() + "/graphtxt.dat");
}

void MarkTextsChanged(CGraphWnd& window)
{
    // Sets the flag only when a series is returned for -1; otherwise nothing is marked.
    if (CGraphSeries* series = window.Plot().GetSeries(-1)) series->Channel().annotationsModified = 1;
}

}  // namespace

// `LibraryPath` reads the program folder only here, so a later change to it does not reach
// `textLibrary_`.
CGraphOptionsCommands::CGraphOptionsCommands(IFrameServices& frame, AppContext& context)
    : frame_(frame), context_(context), textLibrary_(LibraryPath(context.Config()))
{
}

void CGraphOptionsCommands::Register(CCommandActions& commands)
{
    commands.SetHandler(cmd::kEnterText, [this] { OnEnterText(); });
    commands.SetHandler(cmd::kEditText, [this] { OnEditText(); });
    commands.SetHandler(cmd::kTextTool, [this] { OnTextTool(); });
    commands.SetHandler(cmd::kGraphTitles, [this] { OnGraphTitles(); });
    commands.SetHandler(cmd::kDataSourceMemo, [this] { OnDataSourceMemo(); });
    commands.SetHandler(cmd::kMaskGraphs, [this] { OnMaskGraphs(); });

    commands.SetHandler(cmd::kZoomX, [this] { OnZoomTimeRegion(); });
    commands.SetHandler(cmd::kZoomY, [this] { OnZoomYRegion(); });
    commands.SetHandler(cmd::kZoomXY, [this] { OnZoomXYRegion(); });
    commands.SetHandler(cmd::kZoomOut, [this] { OnZoomOut(); });
    // The toolbar button and the menu item run the same zoom command.
    commands.SetHandler(cmd::kZoomOutButton, [this] { OnZoomOut(); });
    commands.SetHandler(cmd::kZoomFull, [this] { OnZoomFull(); });
    commands.SetHandler(cmd::kZoomFullButton, [this] { OnZoomFull(); });
    commands.SetHandler(cmd::kZoomXButton, [this] { OnZoomXButton(); });
    commands.SetHandler(cmd::kZoomYButton, [this] { OnZoomYButton(); });
    commands.SetHandler(cmd::kZoomXYButton, [this] { OnZoomXYButton(); });

    // The Zoom Region items and the entries of the zoom-region pop-up, in the same order.
    const std::function<void()> regions[kZoomRegionCount] = {
        [this] { OnShowLastDay(); },      [this] { OnShowLast7Days(); },    [this] { OnShowLast28Days(); },
        [this] { OnShowLastWeek(); },     [this] { OnShowLastMonth(); },    [this] { OnZoomDayStarting(); },
        [this] { OnZoomWeekStarting(); }, [this] { OnZoomMonthStarting(); }, [this] { OnZoomUserDefined(); },
    };
    // The menu item and the pop-up entry with the same index share one handler. Example: `i` = 2
    // makes both `kZoomRegionFirst + 2` and `kZoomRegionPopupFirst + 2` run `OnShowLast28Days`,
    // labelled with word 1305 + 2.
    for (int i = 0; i < kZoomRegionCount; ++i) {
        commands.SetHandler(cmd::kZoomRegionFirst + i, regions[i]);
        commands.SetHandler(cmd::kZoomRegionPopupFirst + i, regions[i]);
    }
    commands.SetHandler(cmd::kZoomRegionButton, [this] { OnZoomRegionsMenu(); });

    // Each lambda captures its own graph command by value, so every item sends its own type.
    for (const GraphTypeItem& item : kGraphTypeItems)
        commands.SetHandler(item.id, [this, command = item.graphCommand] { OnGraphTypeCommand(command); });

    commands.SetHandler(cmd::kRemoveGraphItem, [this] { OnRemoveGraph(); });
    commands.SetHandler(cmd::kRemoveGraphButton, [this] { OnRemoveGraphButton(); });
    commands.SetHandler(cmd::kRemoveAllGraphs, [this] { OnRemoveAllGraphs(); });
    commands.SetHandler(cmd::kNextGraph, [this] { OnNextGraph(); });
    commands.SetHandler(cmd::kCopyGraph, [this] { OnCopyGraph(); });
}

void CGraphOptionsCommands::OnCopyGraph()
{
    // The copy is queued to run on the dialog parent's event loop after the current handler
    // returns. The active view is looked up only when it runs, and nothing is copied if no view is
    // active by then.
    QMetaObject::invokeMethod(
        frame_.DialogParent(),
        [this] {
            if (IChildView* view = frame_.GetActiveChildView()) view->CopyGraphToClipboard();
        },
        Qt::QueuedConnection);
}

bool CGraphOptionsCommands::MayEditTexts() const { return context_.UserRights().Allows(Rights::Texts); }

// Returns null when there is no active view, no graph window, or no series returned for -1.
CGraphWnd* CGraphOptionsCommands::ActiveSeriesWindow() const
{
    IChildView* view = frame_.GetActiveChildView();
    CGraphWnd* window = view ? view->GraphWindow() : nullptr;
    return window && window->Plot().GetSeries(-1) ? window : nullptr;
}

// The view's table is rebuilt before the menus are updated.
void CGraphOptionsCommands::RefreshAfterDialog()
{
    if (IChildView* view = frame_.GetActiveChildView()) view->RebuildTable();
    frame_.UpdateFrameMenus();
}

void CGraphOptionsCommands::OnEnterText()
{
    // The new text starts at the start time of the active series' values, with -1.0 as its value.
    if (const CGraphWnd* window = ActiveSeriesWindow()) AddTextAt(window->Plot().GetSeriesValues(-1)->start, -1.0f);
}

void CGraphOptionsCommands::AddTextAt(int32_t time, float value)
{
    CGraphWnd* window = ActiveSeriesWindow();
    if (!MayEditTexts() || !window) return;
    const TextPositionFrame positions = TextPositionFrameOf(window->Plot());
    // The position is clamped to the 32-bit range before it is narrowed, so a wide value such as
    // 3,000,000,000 becomes `INT32_MAX` instead of wrapping.
    const int64_t position = std::clamp<int64_t>(TextPositionOfX(positions, time), INT32_MIN, INT32_MAX);
    CAddTextDlg dialog(positions, int32_t(position), value, std::nullopt, textLibrary_, context_.Words(),
                       context_.Prompts(), frame_.DialogParent());
    // Cancelling the dialog, or accepting it with empty text, adds nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.Text().empty()) return;
    // The window may have read its files again while the dialog was open.
    window = ActiveSeriesWindow();
    // A nonzero result from `AddTextAnnotation` leaves the texts unmarked.
    if (!window || window->Annotations().AddTextAnnotation(dialog.Text(), dialog.Position(), dialog.Value(), -1) != 0)
        return;
    MarkTextsChanged(*window);
}

void CGraphOptionsCommands::EditTextAnnotation(CGraphWnd& window, int position)
{
    const SeriesValues* values = window.Plot().GetSeriesValues(-1);
    // Positions count from 1: position 1 is `annotations[0]`. Positions outside 1 to the count of
    // annotations are ignored.
    if (!MayEditTexts() || !values || position < 1 || position > int(values->annotations.size())) return;
    const TextAnnotation& annotation = values->annotations[size_t(position - 1)];
    const TextPositionFrame positions = TextPositionFrameOf(window.Plot());
    CAddTextDlg dialog(positions, int32_t(TextPositionOfX(positions, annotation.sampleTime)), annotation.value,
                       annotation.text, textLibrary_, context_.Words(), context_.Prompts(), frame_.DialogParent());
    if (dialog.exec() != QDialog::Accepted) return;
    // The values are read again after the dialog. If fewer annotations remain than `position`, the
    // edit is dropped.
    SeriesValues* after = window.Plot().GetSeriesValues(-1);
    if (!after || position > int(after->annotations.size())) return;
    // Accepting with empty text deletes the annotation instead of editing it.
    if (dialog.Text().empty()) {
        window.Annotations().DeleteTextAnnotation(position, true);
    } else {
        TextAnnotation& edited = after->annotations[size_t(position - 1)];
        edited.text = dialog.Text();
        // The position frame is rebuilt from the plot as it is now before the dialog's position is
        // turned back into a time.
        MoveAnnotation(edited, int32_t(TextPositionToX(TextPositionFrameOf(window.Plot()), dialog.Position())));
        window.Redraw(0);
    }
    // Reached after either branch, so the texts are marked as changed after a delete or an edit.
    MarkTextsChanged(window);
}

void CGraphOptionsCommands::DeleteTextAnnotation(CGraphWnd& window, int position)
{
    const SeriesValues* values = window.Plot().GetSeriesValues(-1);
    if (!MayEditTexts() || !values || position < 1 || position > int(values->annotations.size())) return;
    const CWordTable& words = context_.Words();
    const std::string question =
        FormatText(words.GetTextString(kDeleteTextQuestion), {values->annotations[size_t(position - 1)].text});
    // Cancelling the question keeps the annotation. The question quotes the annotation's text.
    if (!context_.Prompts().OkCancel(question, words.GetTextString(kDeleteTextCaption))) return;
    // The texts are marked only when the delete reports success.
    if (window.Annotations().DeleteTextAnnotation(position, true)) MarkTextsChanged(window);
}

void CGraphOptionsCommands::OnEditText()
{
    CGraphWnd* window = ActiveSeriesWindow();
    if (!MayEditTexts() || !window) return;
    CTextListDlg dialog(*window, textLibrary_, context_.Words(), context_.Prompts(), frame_.DialogParent());
    // The view is refreshed only when the text list dialog is accepted.
    if (dialog.exec() == QDialog::Accepted) RefreshAfterDialog();
}

void CGraphOptionsCommands::OnTextTool()
{
    IChildView* view = frame_.GetActiveChildView();
    CGraphWnd* window = view ? view->GraphWindow() : nullptr;
    // Unlike the text dialogs, this needs only a graph window and no active series.
    if (MayEditTexts() && window) window->Interaction().MouseModes().SetMode(mouseTextTool);
}

void CGraphOptionsCommands::OnMaskGraphs()
{
    IChildView* view = frame_.GetActiveChildView();
    CGraphWnd* window = view ? view->GraphWindow() : nullptr;
    // Needs the masking right and a graph window, but no active series. When accepted, the window
    // is repainted at once and then the table and menus are refreshed.
    if (!context_.UserRights().Allows(Rights::MaskGraphs) || !window) return;
    CMaskGraphsDlg dialog(window->Plot(), context_.Words(), frame_.DialogParent());
    if (dialog.exec() != QDialog::Accepted) return;
    window->RepaintNow();
    RefreshAfterDialog();
}

void CGraphOptionsCommands::OnGraphTitles()
{
    CChildFrame* child = frame_.GetActiveChildFrame();
    if (!context_.UserRights().Allows(Rights::Titles) || !child) return;
    const CGraphLists& lists = frame_.GraphLists();
    const std::vector<GraphListNode> nodes = lists.ListGraphsOfWindow(child);
    const std::vector<GraphRow> rows = lists.GraphRowsOf(nodes, false);
    // Titles are edited for the first graph listed for the active window. With no nodes the dialog
    // opens with an empty title, and accepting it changes nothing because `window` stays null.
    CChildFrame* titled = nodes.empty() ? nullptr : nodes.front().child;
    CGraphTitlesDlg dialog(titled && titled->GetView() ? titled->windowTitle() : QString(), rows, context_.Words(),
                           frame_.DialogParent());
    if (dialog.exec() != QDialog::Accepted) return;
    // The view and its graph window are looked up again after the dialog, because the dialog is
    // modal.
    CGraphWnd* window = titled && titled->GetView() ? titled->GetView()->GraphWindow() : nullptr;
    if (!window) return;
    titled->setWindowTitle(dialog.WindowTitle());
    std::vector<SlotName> names;
    const std::vector<QString> edited = dialog.Names();
    // Rows and edited names are paired by index up to the shorter list. Each name is converted to
    // code-page bytes before it is applied to its row's slot.
    for (size_t i = 0; i < rows.size() && i < edited.size(); ++i) names.push_back({rows[i].slot, CodePageBytes(edited[i])});
    ApplyGraphNames(window->Plot(), names);
    RefreshAfterDialog();
    // The series combo is filled again so it shows the new names.
    frame_.RefreshSeriesCombo();
}

void CGraphOptionsCommands::ZoomCommand(int graphCommand)
{
    CGraphWnd* graph = ActiveSeriesWindow();
    if (!graph) return;
    graph->Interaction().OnZoomCommand(graphCommand);
    frame_.UpdateFrameMenus();
}

// Works as a toggle. If the mouse is already armed for this zoom, the press cancels it; otherwise
// it starts the zoom command. Example: pressing the X button while the mode is `mouseZoomXArmed`
// cancels.
void CGraphOptionsCommands::ZoomButton(int graphCommand, int checkedMode)
{
    CGraphWnd* graph = ActiveSeriesWindow();
    if (!graph) return;
    if (graph->Interaction().MouseModes().EffectiveMode() == checkedMode) {
        graph->Interaction().Cancel();
        frame_.UpdateFrameMenus();
    } else {
        ZoomCommand(graphCommand);
    }
}

void CGraphOptionsCommands::OnZoomTimeRegion() { ZoomCommand(commandZoomX); }
void CGraphOptionsCommands::OnZoomYRegion() { ZoomCommand(commandZoomY); }
void CGraphOptionsCommands::OnZoomXYRegion() { ZoomCommand(commandZoomXY); }
void CGraphOptionsCommands::OnZoomOut() { ZoomCommand(commandZoomOut); }
void CGraphOptionsCommands::OnZoomFull() { ZoomCommand(commandZoomFull); }
void CGraphOptionsCommands::OnZoomXButton() { ZoomButton(commandZoomX, mouseZoomXArmed); }
void CGraphOptionsCommands::OnZoomYButton() { ZoomButton(commandZoomY, mouseZoomYArmed); }
void CGraphOptionsCommands::OnZoomXYButton() { ZoomButton(commandZoomXY, mouseZoomXYArmed); }

void CGraphOptionsCommands::OnShowLastDay()
{
    if (CGraphWnd* graph = ActiveSeriesWindow()) graph->Zoom().ShowLastDay();
}

void CGraphOptionsCommands::OnShowLast7Days()
{
    if (CGraphWnd* graph = ActiveSeriesWindow()) graph->Zoom().ShowLast7Days();
}

void CGraphOptionsCommands::OnShowLast28Days()
{
    if (CGraphWnd* graph = ActiveSeriesWindow()) graph->Zoom().ShowLast28Days();
}

void CGraphOptionsCommands::OnShowLastWeek()
{
    if (CGraphWnd* graph = ActiveSeriesWindow()) graph->Zoom().ShowLastWeek();
}

void CGraphOptionsCommands::OnShowLastMonth()
{
    if (CGraphWnd* graph = ActiveSeriesWindow()) graph->Zoom().ShowLastMonth();
}

void CGraphOptionsCommands::ShowZoomDialog(int mode)
{
    CGraphWnd* graph = ActiveSeriesWindow();
    if (!graph) return;
    // The dialog is given `lastZoomType_` along with `mode`. An accepted choice is applied to both
    // the zoom and the plot.
    CZoomDlg dialog(*graph, mode, lastZoomType_, context_.Words(), context_.Prompts(), frame_.DialogParent());
    if (dialog.exec() != QDialog::Accepted) return;
    ApplyZoomChoice(graph->Zoom(), graph->Plot(), dialog.Choice());
}

void CGraphOptionsCommands::OnZoomRegionsMenu() { ShowZoomRegionsMenu(QCursor::pos()); }

// Builds a pop-up that mirrors the pop-up commands. Each entry is enabled the same way as its
// command, and choosing it triggers that command's action, which runs the handler registered in
// `Register`. Without an active series no menu is shown.
void CGraphOptionsCommands::ShowZoomRegionsMenu(const QPoint& at)
{
    if (!ActiveSeriesWindow()) return;
    QMenu menu(frame_.DialogParent());
    menu.setObjectName("zoomRegionsMenu");
    for (int i = 0; i < kZoomRegionCount; ++i) {
        QAction* command = frame_.Commands().Action(cmd::kZoomRegionPopupFirst + i);
        QAction* item = menu.addAction(BytesToQString(context_.Words().GetText(kWordFirstZoomRegion + i)));
        item->setEnabled(command->isEnabled());
        QObject::connect(item, &QAction::triggered, command, &QAction::trigger);
    }
    menu.exec(at);
}

// Needs only a graph window; the window's interaction decides what the graph-type command does.
void CGraphOptionsCommands::OnGraphTypeCommand(int graphCommand)
{
    IChildView* view = frame_.GetActiveChildView();
    if (CGraphWnd* graph = view ? view->GraphWindow() : nullptr) graph->Interaction().OnGraphTypeCommand(graphCommand);
}

void CGraphOptionsCommands::OnRemoveGraph()
{
    IChildView* view = frame_.GetActiveChildView();
    if (!view) return;
    const CWordTable& words = context_.Words();
    // The series is removed only after OK, but the menus are updated either way.
    if (context_.Prompts().OkCancel(words.GetText(kWordRemoveGraphQuestion), words.GetText(kWordRemoveGraphCaption)))
        view->RemoveActiveSeries();
    frame_.UpdateFrameMenus();
}

void CGraphOptionsCommands::OnRemoveAllGraphs()
{
    IChildView* view = frame_.GetActiveChildView();
    if (!view) return;
    const CWordTable& words = context_.Words();
    if (context_.Prompts().OkCancel(words.GetText(kWordRemoveAllQuestion), words.GetText(kWordRemoveAllCaption)))
        view->RemoveAllSeries();
    frame_.UpdateFrameMenus();
}

void CGraphOptionsCommands::OnNextGraph()
{
    IChildView* view = frame_.GetActiveChildView();
    CGraphWnd* graph = view ? view->GraphWindow() : nullptr;
    if (!graph) return;
    // A negative slot means there is no ordered series to switch to, so the active series stays as
    // it is.
    const int slot = graph->Plot().GetLastOrderedSlot();
    if (slot < 0) return;
    view->SetActiveSeries(slot);
    frame_.RefreshSeriesCombo();
}

void CGraphOptionsCommands::OnDataSourceMemo()
{
    const CGraphWnd* window = ActiveSeriesWindow();
    if (!context_.UserRights().Allows(Rights::Memo) || !window) return;
    // `ActiveSeriesWindow` has already made sure that `GetSeries(-1)` is not null.
    const std::string& dataPath = window->Plot().GetSeries(-1)->Channel().dataPath;
    const std::optional<MemoSource> memo = MemoSourceOf(dataPath);
    // When no memo is found for the data path, the error message names that path.
    if (!memo) {
        ShowErrorMessage(context_.Prompts(), context_.Words().GetText(kNoMemoWord), {dataPath});
        return;
    }
    // The dialog's title is the memo's title word, formatted with the memo's own title text.
    const std::string title = FormatText(context_.Words().GetText(memo->titleWord), {memo->titleText});
    CMemoDlg dialog(memo->path, title, context_.Words(), context_.Prompts(), frame_.DialogParent());
    dialog.exec();
}
