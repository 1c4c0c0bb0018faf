// The Transducers command: the transducer editor on the active series' channel, then the
// edited settings applied to the series and, when the user agrees, to the header file.
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "libraries/LibraryContext.h"
#include "libraries/TransducerLibrary.h"
#include "libraries/TransducerParams.h"
#include "shell/AppConfigGlobal.h"
#include "shell/frame/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/IconImageList.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/TransducerSelection.h"

namespace {

// Edits the transducer of one channel of the active pane graph's active series in the library's
// editor, then applies the edited settings to the graph window. The user is asked whether to write
// the settings back, and a failed write shows an error only when writing back was chosen. A change
// of category code resets the units and the Y zoom. Limit exceedances and the table are rebuilt
// every time the editor returns true.
constexpr int kWordWriteBack = 1366;
constexpr int kWordCaption = 1367;
constexpr int kWordWriteFailed = 670;

}  // namespace

void CMainFrame::OnTransducers()
{
    // Needs a configuration, and also right (3, 1) when user accounts exist.
    if (!g_appConfig || (g_userAccounts && !g_userAccounts->HasRight(3, 1))) return;
    IChildView* view = GetActiveChildView();
    // Only a CPaneGraphWnd offers the calls used below; any other graph window ends the command.
    auto* graph = view ? qobject_cast<CPaneGraphWnd*>(view->GraphWindow()) : nullptr;
    CGraphSeries* series = graph ? graph->GetSeries(-1) : nullptr;
    if (!series) return;
    const std::optional<TransducerSelection> selection = SelectTransducerChannel(series->Channel());
    if (!selection) return;
    const int c = selection->channel;
    // Kept so that a category change made in the editor can be detected afterwards.
    const int16_t categoryBefore = series->Channel().category.Code();

    CTransducerParams params;
    params.SetBlocks(selection->flags.data(), int16_t(selection->flags.size()));
    params.SetChannel(c, series->Channel().config, series->Channel().category, series->Channel().display, true);
    int size = 0;
    const uint8_t* rights = g_userAccounts ? g_userAccounts->GetRightsTable(size) : nullptr;
    // A false return ends the command with nothing applied and no prompt shown.
    if (!TransducerLibrary().KelvoryDLLEditTransducer(this, LibraryContextBlock(), rights, *g_appConfig, iconList_.get(),
                                                      params, selection->selected.data(), selection->flags.data(), 0))
        return;

    const bool writeBack = Prompts().YesNo(GetWord(kWordWriteBack), GetWord(kWordCaption));
    if (!graph->ApplyTransducerSettings(params.ConfigOf(c), params.CategoryOf(c), params.DisplayOf(c), writeBack) &&
        writeBack)
        ShowErrorMessage(GetWord(kWordWriteFailed));
    if (series->Channel().category.Code() != categoryBefore) {
        series->SetUnits(MakeSeriesSettings(*g_appConfig), GetActiveUnitTable(), nullptr);
        graph->ResetYZoom();
    }
    series->MarkLimitExceedances();
    view->RebuildTable();
}
