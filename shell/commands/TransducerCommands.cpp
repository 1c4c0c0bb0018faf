/*
 * Edits the channel of the active pane graph's series in the transducer library's editor and
 * applies the edited settings. Control passes through the right check, the channel selection and
 * the editor call. It then asks whether to write back, applies the settings to the graph and
 * reports a failed write-back. When the category code changed, the series' units and the Y zoom
 * are reset. The limit exceedances are always marked again and the table rebuilt.
 */
#include "shell/commands/TransducerCommands.h"

#include "datastore/channels/ChannelFiles.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "libraries/TransducerLibrary.h"
#include "libraries/TransducerParams.h"
#include "shell/app/AppContext.h"
#include "shell/commands/FrameServices.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/IconImageList.h"
#include "shell/frame/TransducerSelection.h"
#include "shell/settings/GraphSettingsFromConfig.h"
#include "shell/settings/LibrarySettingsFromConfig.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Word-table indexes of the write-back question, its caption and the write-failure title.
constexpr int kWordWriteBack = 1366;
constexpr int kWordCaption = 1367;
constexpr int kWordWriteFailed = 670;

}  // namespace

CTransducerCommands::CTransducerCommands(IFrameServices& frame, AppContext& context) : frame_(frame), context_(context) {}

void CTransducerCommands::Register(CCommandActions& commands)
{
    commands.SetHandler(cmd::kTransducers, [this] { OnTransducers(); });
}

void CTransducerCommands::OnTransducers()
{
    const Rights rights = context_.UserRights();
    if (!rights.Allows(Rights::Transducers)) return;
    IChildView* view = frame_.GetActiveChildView();
    // Only a CPaneGraphWnd qualifies; any other graph window yields null, and the command does
    // nothing.
    auto* graph = view ? qobject_cast<CPaneGraphWnd*>(view->GraphWindow()) : nullptr;
    CGraphSeries* series = graph ? graph->Plot().GetSeries(-1) : nullptr;
    if (!series) return;
    const std::optional<TransducerSelection> selection = SelectTransducerChannel(series->Channel());
    if (!selection) return;
    const int c = selection->channel;
    // The code is kept so that a category change made in the editor can be detected after
    // applying.
    const int16_t categoryBefore = series->Channel().category.Code();

    CTransducerParams params;
    // The block count is narrowed to int16_t.
    params.SetBlocks(selection->flags.data(), int16_t(selection->flags.size()));
    params.SetChannel(c, series->Channel().config, series->Channel().category, series->Channel().display, true);
    // A false return from the editor ends the command without applying anything.
    if (!context_.Transducers().KelvoryDLLEditTransducer(frame_.DialogParent(), context_.LibraryBlock(), rights.Table(),
                                                         TransducerSettingsFrom(context_.Config()),
                                                         &frame_.GetIconList(), params,
                                                         selection->selected.data(), selection->flags.data(), 0))
        return;

    const CWordTable& words = context_.Words();
    // The question comes before applying, because its answer decides whether the graph also writes
    // the header.
    const bool writeBack = context_.Prompts().YesNo(words.GetText(kWordWriteBack), words.GetText(kWordCaption));
    int writeError = 0;
    // An error is shown only when applying failed and write-back was asked for; a failure without
    // write-back shows nothing. The header named in the message is resolved from the channel's
    // data path.
    if (!graph->ApplyTransducerSettings(params.ConfigOf(c), params.CategoryOf(c), params.DisplayOf(c), writeBack,
                                        &writeError) &&
        writeBack) {
        const std::string header = ChannelFiles::Resolve(series->Channel().dataPath).Header();
        ShowErrorMessage(context_.Prompts(), words.GetText(kWordWriteFailed),
                         {header, FileErrorText(writeError, header, words)});
    }
    // Example: a flow channel edited into rainfall changes the code, so the units are rebuilt and
    // the Y zoom is reset. An unchanged category keeps both.
    if (series->Channel().category.Code() != categoryBefore) {
        series->SetUnits(MakeSeriesSettings(context_.Config(), context_.Words()), frame_.GetActiveUnitTable(), nullptr);
        graph->Zoom().ResetYZoom();
    }
    series->MarkLimitExceedances();
    view->RebuildTable();
}
