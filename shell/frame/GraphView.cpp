/*
 * Serves both sides of a graph window. As its child view, it wraps a CTarnelView for the frame's
 * commands. The same object is also the shell that the view calls back into for settings, icons,
 * status panes and load dialogs. The view is created in the constructor and owned through
 * unplaced_ until Widget hands it out; after that, the destructor deletes it. Most view methods
 * reach the plot, slots and options through the view's graph window.
 */
#include "shell/frame/GraphView.h"

#include "analysis/transient/TransientPeriodDlg.h"
#include "analysis/transient/WaitDialog.h"
#include "datastore/services/DamagedFiles.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/settings/SystemSettings.h"
#include "datastore/words/CodePage.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/series/ChannelFileSet.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/view/ScopedWaitCursor.h"
#include "graphs/view/TarnelView.h"
#include "shell/app/AppContext.h"
#include "shell/commands/CommandModules.h"
#include "shell/commands/ExportCommands.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandLineMode.h"
#include "shell/frame/DocTemplate.h"
#include "shell/frame/IconImageList.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/TarnelDoc.h"
#include "shell/settings/GraphSettingsFromConfig.h"
#include "shell/settings/SettingsFromConfig.h"

namespace {

// Bit in the display option byte that shows the child frame's status bar.
constexpr uint8_t kStatusBarBit = 0x02;

// Word-table bytes pass through ToUtf8 before becoming a QString.
QString Shown(const std::string& bytes)
{
    return QString::fromStdString(ToUtf8(bytes));
}

}  // namespace

ViewSettings MakeViewSettings(const AppContext& context, CTarnelDoc& document, bool editData)
{
    CAppConfig& config = context.Config();
    const CWordTable& words = context.Words();
    ViewSettings s;
    s.display = config.GetDisplaySettings();
    s.graphOptions = config.GetGraphOptions();
    s.series = MakeSeriesSettings(config, words);
    // Only a document with a unit table fills the table settings and the default volume unit;
    // otherwise they keep their defaults.
    if (const CUnitTable* units = document.GetUnitTable()) {
        s.tables = TableSettingsFrom(config, words, *units, editData);
        const UnitNode& volume = document.GetDefaultVolumeUnit();
        s.defaultVolumeUnit = VolumeUnit{volume.name, volume.factor, volume.offset};
    }
    s.locations = DatabaseSourceFromConfig(config, words, context.Prompts());
    s.locationDbName = CAppConfig::GetLocationDbName();
    s.locationDefaults = LocationDefaultsFromConfig(config, words);
    s.timeValues = TimeValueSettingsFromConfig(config);
    return s;
}

// The new view uses this object as its shell; view_ points at it for every later call, while
// unplaced_ owns it.
CGraphView::CGraphView(CMainFrame& frame, CChildFrame& child, CTarnelDoc& document)
    : frame_(frame), child_(child), document_(document), unplaced_(std::make_unique<CTarnelView>(*this))
{
    view_ = unplaced_.get();
    view_->resize(child.sizeHint());
    view_->OnInitialUpdate();
}

CGraphView::~CGraphView()
{
    // The wait dialog is closed first. The view is deleted here only once Widget has released it
    // from unplaced_; otherwise unplaced_ deletes it.
    wait_.reset();
    if (!unplaced_) delete view_.data();
}

CTarnelView& CGraphView::View() const
{
    return *view_;
}

QWidget* CGraphView::Widget()
{
    // Hands ownership of the view to the caller; a second call returns null because unplaced_ is
    // then empty.
    return unplaced_.release();
}

bool CGraphView::HasActiveSeries() const
{
    return view_->HasActiveSeries();
}

int CGraphView::ActiveSlot() const
{
    return view_->GraphWindow()->Plot().ActiveSlot();
}

std::vector<SlotSeries> CGraphView::Slots() const
{
    // Empty slots are left out, so positions in the result need not equal slot numbers.
    std::vector<SlotSeries> out;
    CPaneGraphWnd* graph = view_->GraphWindow();
    for (int slot = 0; slot < graph->Plot().SlotCount(); ++slot) {
        CGraphSeries* series = graph->Plot().GetSeries(slot);
        if (series)
            out.push_back({slot, &series->Values(), &series->Channel(), graph->Presentation().GetUnitsText(slot)});
    }
    return out;
}

int CGraphView::XAxisMode() const
{
    return view_->GraphWindow()->Plot().xAxisMode;
}

int CGraphView::EffectiveMouseMode() const
{
    return view_->GraphWindow()->Interaction().MouseModes().EffectiveMode();
}

int CGraphView::TableMode() const
{
    return view_->TableMode();
}

std::string CGraphView::TableTitle() const
{
    return view_->GetTableTitle();
}

void CGraphView::VisibleRange(int64_t& start, int64_t& end) const
{
    start = view_->GraphWindow()->Plot().extent.visibleStart;
    end = view_->GraphWindow()->Plot().extent.visibleEnd;
}

void CGraphView::PollDataFiles()
{
    view_->PollDataFiles();
}

void CGraphView::ToggleTablePosition() { view_->ToggleTablePosition(); }

void CGraphView::ShowTable(int mode)
{
    view_->ShowTable(mode, false);
}

void CGraphView::ShowPipeTestReport(bool rebuild) { view_->ShowPipeTestReport(rebuild); }

void CGraphView::ResetToDefaults(bool snapToSamples)
{
    // Returns to x-axis mode 0 and graph type 0, snaps as the argument says, sets table date mode
    // 1 and hides the cursor-values table.
    CPaneGraphWnd* graph = view_->GraphWindow();
    graph->Slots().SetXAxisMode(0);
    graph->SetGraphType(0);
    graph->Options().SetSnapToSamples(snapToSamples, graph->Plot().xAxisMode);
    graph->Options().tableDateMode = 1;
    view_->ShowCursorValuesTable(false);
}

void CGraphView::FillSeriesCombo(QComboBox& combo)
{
    view_->FillSeriesCombo(combo);
}

void CGraphView::SetActiveSeries(int slot)
{
    view_->GraphWindow()->SetActiveSeries(slot);
}

void CGraphView::RemoveActiveSeries() { view_->RemoveActiveSeries(); }

void CGraphView::RemoveAllSeries() { view_->RemoveAllSeries(); }

void CGraphView::EnableDrawing(bool enable)
{
    view_->GraphWindow()->EnableDrawing(enable);
}

void CGraphView::EnableTextMenu(bool allowed)
{
    view_->GraphWindow()->Options().textMenu = allowed;
}

void CGraphView::ApplyDisplaySettings()
{
    view_->ApplyDisplaySettings();
}

bool CGraphView::SaveAnnotationsOnClose(bool mayStayOpen)
{
    CPaneGraphWnd* graph = view_->GraphWindow();
    // Stops at the first occupied slot whose annotations fail to save and reports false; the
    // write-on-close flag is cleared only after every slot has saved.
    for (int slot = 0; slot < graph->Plot().SlotCount(); ++slot)
        if (graph->Plot().GetSeries(slot) && !graph->SaveAnnotations(slot, mayStayOpen)) return false;
    graph->SetWriteAnnotationsOnClose(false);
    return true;
}

bool CGraphView::CopyGraphToClipboard()
{
    return view_->CopyGraphToClipboard();
}

int CGraphView::PrintDocument(QPrinter& printer, const PrintSettings& settings, const std::string& title)
{
    return view_->Printing().PrintDocument(printer, settings, title);
}

void CGraphView::BeginPrintPreview() { view_->Printing().OnPrintPreview(); }

void CGraphView::EndPrintPreview() { view_->Printing().OnEndPrintPreview(); }

CGraphWnd* CGraphView::GraphWindow() const
{
    return view_->GraphWindow();
}

bool CGraphView::ExportTable(const std::string& path, bool csv, int32_t firstTime, int32_t lastTime)
{
    return view_->ExportTable(frame_.Modules().Export().SeriesExporter(), path, csv, firstTime, lastTime);
}

int CGraphView::LoadChannelFileSet(const FileSetRequest& request)
{
    // The wait cursor lasts for the whole file-set load, which uses this object as the shell for
    // its dialogs and messages.
    ScopedWaitCursor waitCursor;
    return ::LoadChannelFileSet(request, *view_, *this);
}

int CGraphView::InstallSeries(std::unique_ptr<CGraphSeries>& series, int& slot)
{
    // The graph window receives only a raw pointer. Unless the result is 2, the caller's pointer
    // gives up ownership to the window; on 2 the caller keeps the series.
    const int result = view_->GraphWindow()->InstallSeries(series.get(), slot);
    if (result != 2) series.release();
    return result;
}

void CGraphView::ReprocessSeries(int slot)
{
    CPaneGraphWnd* graph = view_->GraphWindow();
    CGraphSeries* series = graph->Plot().GetSeries(slot);
    if (!series) return;
    const ChannelSetup& c = series->Channel();
    // Averaging and the daily window come from the series' own channel setup, with their flags
    // turned into booleans.
    graph->ReprocessSeries(series->Values(), series->Channel(), c.averagingOn != 0, c.averagingInterval,
                           c.dailyWindowOn != 0, c.dailyWindowStart, c.dailyWindowEnd);
}

void CGraphView::ResetCurrentSlot()
{
    CPaneGraphWnd* graph = view_->GraphWindow();
    // Resets the active slot's axis and refreshes the tables without a rebuild; RebuildTable asks
    // for the rebuild.
    graph->Slots().ResetAxis(graph->Plot().ActiveSlot(), true, true);
    view_->RefreshTables(graph->Plot().ActiveSlot(), false);
}

void CGraphView::SetXAxisMode(int mode)
{
    view_->GraphWindow()->Slots().SetXAxisMode(mode);
}

void CGraphView::RebuildTable()
{
    view_->RefreshTables(view_->GraphWindow()->Plot().ActiveSlot(), true);
}

bool CGraphView::IsCursorLineShown() const
{
    return view_->GraphWindow()->Options().cursorLine;
}

void CGraphView::ShowCursorLine(bool shown)
{
    CPaneGraphWnd* graph = view_->GraphWindow();
    // The drawn line is erased, only if it was on, before the option is switched off.
    if (!shown && graph->Options().cursorLine) graph->EraseCursorLine();
    graph->Options().cursorLine = shown;
}

void CGraphView::ShiftActiveSeries(double a, double b)
{
    CPaneGraphWnd* graph = view_->GraphWindow();
    const int slot = graph->Plot().ActiveSlot();
    CGraphSeries* series = graph->Plot().GetSeries(slot);
    if (!series) return;
    // The shifted values are no longer those of any file.
    series->Channel().origin = SeriesOrigin::madeByTool;
    SeriesValues& v = series->Values();
    // Every value, and the minimum and maximum, drop by a, so with a = 2 a reading of 10 becomes
    // 8.
    for (float& value : v.values) value = float(value - a);
    v.minimum = float(v.minimum - a);
    v.maximum = float(v.maximum - a);
    // The upper limit line is switched off and the lower one is placed at b before the slot's axis
    // is reset.
    v.limitLines[SeriesValues::upperLine].on = 0;
    series->SetLimitLine(SeriesValues::lowerLine, float(b), true, "");
    graph->Slots().ResetAxis(slot, false, true);
}

ViewSettings CGraphView::Settings() const
{
    // Edit-data tables are used only when the frame started in the edit-data mode; the settings
    // are rebuilt on each call.
    return MakeViewSettings(frame_.Context(), document_, frame_.GetStartMode() == modeEditData);
}

const CUnitTable* CGraphView::UnitTable() const
{
    return document_.GetUnitTable();
}

QIcon CGraphView::Icon(int index) const
{
    return frame_.GetIconList().Icon(index);
}

void CGraphView::UpdateChannelMenuItems()
{
    frame_.UpdateMenuState();
}

void CGraphView::RefreshSeriesCombo()
{
    frame_.RefreshSeriesCombo();
}

void CGraphView::SetStatusText(const std::string& text)
{
    frame_.Status().SetStatusText(text.c_str());
}

GraphShellLinks CGraphView::GraphLinks() { return frame_.GraphLinks(); }

const CWordTable& CGraphView::Words() const { return frame_.Words(); }

IPrompts& CGraphView::Prompts() const { return frame_.Context().Prompts(); }

CStatusTimes& CGraphView::StatusTimes() { return frame_.Status().Times(); }

void CGraphView::SetPaneText(int pane, const std::string& text)
{
    const QString shown = Shown(text);
    // Panes 1, 3, 5 and 7 take plain text; any other number is ignored.
    switch (pane) {
    case 1: child_.SetPane1Text(shown); break;
    case 3: child_.SetPane3Text(shown); break;
    case 5: child_.SetPane5Text(shown); break;
    case 7: child_.SetPane7Text(shown); break;
    default: break;
    }
}

void CGraphView::SetPane6Label(const std::string& text)
{
    child_.SetPane6Label(Shown(text));
}

void CGraphView::SetPane9Text(const std::string& text, int state)
{
    // The state is narrowed to eight bits for the child frame.
    child_.SetPane9Text(Shown(text), uint8_t(state));
}

void CGraphView::UpdateStatusBarVisibility()
{
    const bool shown = frame_.Context().Config().GetDisplaySettings().U8(DisplaySettings::kOptionBits) & kStatusBarBit;
    child_.UpdateStatusBarVisibility(shown);
}

void CGraphView::ChooseHighRatePeriod(int32_t firstTime, int32_t intervalHundredths, int32_t readingCount,
                                      int32_t& firstReading, int32_t& chosenCount)
{
    // The dialog uses the table settings' date order; the period is read back once exec returns.
    const int dateOrder = Settings().tables.dateOrder;
    CTransientDataFilePeriodSelectDlg dialog(firstTime, intervalHundredths, readingCount, dateOrder,
                                             frame_.Context().Words(), &frame_);
    dialog.exec();
    dialog.GetSelectedPeriod(firstReading, chosenCount);
}

void CGraphView::ShowWaitMessage(const std::string& text)
{
    // A new wait message replaces, and so destroys, any one still shown.
    wait_ = std::make_unique<CWaitDialog>(Shown(text), &frame_);
}

void CGraphView::CloseWaitMessage()
{
    wait_.reset();
}

// The qualified call reaches the free function rather than this member.
void CGraphView::TellDamagedFiles(CDamagedFiles& damaged)
{
    ::TellDamagedFiles(damaged, frame_.Context().Words(), frame_.Context().Prompts());
}

void InstallGraphViewFactory(CMainFrame& frame)
{
    frame.DocTemplate().SetViewFactory([&frame](CTarnelDoc& document, CChildFrame& child) {
        // Each new graph window gets its own CGraphView, which is both the window's child view and
        // that view's shell.
        return std::unique_ptr<IChildView>(new CGraphView(frame, child, document));
    });
}
