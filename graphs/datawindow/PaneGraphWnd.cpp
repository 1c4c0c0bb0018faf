/*
 * The pane's graph window sets up the pane's cursors, popup texts, options and fonts from the pane
 * settings. It keeps a copy of those settings for later reads of the raw value mode, the units
 * system and the alarm switch. Graph events go to the pane owner, text commands go to the shell
 * when there is one, and questions about changed annotations go to the prompts, with texts from
 * the word table. ApplyTransducerSettings puts a new channel configuration on the active series,
 * rebuilds its values and can write the records back.
 */
#include "graphs/datawindow/PaneGraphWnd.h"

#include "datastore/records/WatchedFileList.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/datawindow/DataGraphRules.h"
#include "graphs/datawindow/PaneOwner.h"
#include "graphs/datawindow/PaneTableWindow.h"
#include "graphs/datawindow/TransducerRecords.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/interaction/GraphFontSettings.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"

namespace {

constexpr uint8_t kStatusReadoutBit = 0x02;
constexpr int kChangedTextsQuestion = 1402;
constexpr int kChangedTextsCaption = 1401;
constexpr int kTextsNotSaved = 706;
constexpr int kTextsLost = 1580;
constexpr int kDamagedTextsKept = 714;
constexpr int kNoFileDiscard = 1581;
constexpr int kNoFileLost = 1582;
constexpr int kFirstAlarmWord = 1056;

GraphWndSetup SetupWithLinks(const DisplaySettings& display, const GraphShellLinks& links)
{
    // The font reference and word table come from the links, so the base window has them while it
    // is built.
    GraphWndSetup setup = PaneGraphSetup(display);
    setup.fontReference = links.fontReference;
    setup.words = links.words;
    return setup;
}

}  // namespace

CPaneGraphWnd::CPaneGraphWnd(IPaneOwner* owner, const PaneSettings& settings, const GraphShellLinks& links,
                             QWidget* parent)
    : CDataGraphWnd(SetupWithLinks(settings.display, links), parent),
      owner_(owner),
      links_(links),
      tableWindow_(std::make_unique<CPaneTableWindow>(*this))
{
    // The pane's own cursors: lenses, stretch marks and the text beam.
    std::array<QCursor, kModeCursorCount> cursors;
    // Index i stands for ModeCursor(i), so the array holds one cursor per mode in enum order.
    for (int i = 0; i < kModeCursorCount; ++i) cursors[size_t(i)] = MakePaneCursor(ModeCursor(i));
    Interaction().SetModeCursors(cursors);
    SetTextCommandHandler(this);
    // This replaces the base window's default holder, so changed annotations are asked about
    // through the prompts instead of being written without asking.
    SetDataEvents(this);
    // UpdateSettings also stores the copy that later raw value, units and alarm reads use.
    UpdateSettings(settings);
    Interaction().SetPopupTexts(PanePopupTexts(Words()));
    ApplyGraphOptions(settings.options);
    FontSettings().SetScaleFonts(settings.display.U8(DisplaySettings::kScaleFonts) != 0, false);
}

CPaneGraphWnd::~CPaneGraphWnd() = default;

void CPaneGraphWnd::UpdateSettings(const PaneSettings& settings)
{
    settings_ = settings;
    SetHideFlaggedSamples(settings.display.U8(DisplaySettings::kHideFlagged) != 0);
    // Only bit 0x02 of the option bits counts: 0x03 turns the readout on, and 0x01 leaves it off.
    SetStatusReadout((settings.display.U8(DisplaySettings::kOptionBits) & kStatusReadoutBit) != 0);
    SetSeriesSettings(settings.series);
    Options().dateOrder = settings.dateOrder;
}

void CPaneGraphWnd::ApplyDisplaySettings(const PaneSettings& settings)
{
    const DisplaySettings& d = settings.display;
    UpdateSettings(settings);
    ApplyGraphOptions(settings.options);
    FontSettings().SetScaleFonts(d.U8(DisplaySettings::kScaleFonts) != 0, true);
    FontSettings().SetTextFont(FontFaceOf(d, DisplaySettings::kFirstFont),
                               FontDescriptionOf(d, DisplaySettings::kFirstFont), false);
    FontSettings().SetAxisFont(FontFaceOf(d, DisplaySettings::kSecondFont),
                               FontDescriptionOf(d, DisplaySettings::kSecondFont), false);
    // Series already in a slot take the new time zone label and series factor.
    for (int slot = 0; slot < Plot().SlotCount(); ++slot) {
        CGraphSeries* series = Plot().GetSeries(slot);
        if (!series) continue;
        series->Values().sourceName = settings.series.timeZoneLabel;
        series->Scaling().totalFactor = settings.series.seriesFactor;
    }
    // The cursor, grid, snapping, zero and shading options are read back from the display settings
    // through the same setup used at construction.
    const GraphWndSetup o = PaneGraphSetup(d);
    ApplyOptions(o.cursorLine, o.gridLines, o.snapToSamples, o.yRangeIncludesZero, true, o.shadeStatusRuns,
                 o.alignZoom, true);
}

void CPaneGraphWnd::OnCursorValue(int slot, float value, const std::string& format, bool found,
                                  const SeriesValues* values, int index)
{
    if (owner_) owner_->OnGraphCursorValue(slot, value, format, found, values, index);
}

void CPaneGraphWnd::OnTextToolClick(int32_t time, float value)
{
    // A click places a text only when there is a shell and an active series.
    if (IGraphShell* shell = links_.shell; shell && Plot().GetSeries(-1)) shell->AddTextAt(time, value);
}

void CPaneGraphWnd::OnPaintDone()
{
    if (owner_) owner_->ShowStatusValues();
    IProfileExport* profile = links_.profileExport;
    const CGraphSeries* series = Plot().GetSeries(-1);
    // This runs after every repaint; the export needs both a profile export and an active series.
    if (profile && series) profile->WriteProfileExport(*series, Plot().extent.visibleStart);
}

void CPaneGraphWnd::OnEditText()
{
    IGraphShell* shell = links_.shell;
    // Positions are 1-based, so 0 or less means no text was hit.
    if (const int text = Texts().LastHitText(); shell && text > 0) shell->EditTextAnnotation(*this, text);
}

void CPaneGraphWnd::OnDeleteText()
{
    IGraphShell* shell = links_.shell;
    if (!shell) {
        // Without a shell, the window deletes the last-hit text itself without asking.
        Annotations().DeleteTextAnnotation(Texts().LastHitText(), true);
        return;
    }
    if (const int text = Texts().LastHitText(); text > 0) shell->DeleteTextAnnotation(*this, text);
}

void CPaneGraphWnd::OnAddText(int32_t time)
{
    if (IGraphShell* shell = links_.shell) shell->AddTextAt(time, -1.0f);
}

bool CPaneGraphWnd::HandlesTextDialogs() const
{
    const IGraphShell* shell = links_.shell;
    return shell && shell->HandlesTextDialogs();
}

int CPaneGraphWnd::SetActiveSeries(int slot)
{
    const int before = Plot().ActiveSlot();
    const int active = CDataGraphWnd::SetActiveSeries(slot);
    // The tables are refreshed only when the active slot changed; choosing the same slot again
    // leaves them as they are.
    if (active != before && owner_) owner_->RefreshTables(active, false);
    return active;
}

bool CPaneGraphWnd::AgreesToSaveAnnotations(int slot)
{
    // Without prompts nothing is written, unlike the base holder's default of true.
    if (!links_.prompts) return false;
    // The pane comes to the front so the question is seen with its graph.
    if (owner_) owner_->BringToFront();
    return links_.prompts->YesNo(FormatText(Words().GetText(kChangedTextsQuestion), {SeriesName(slot)}),
                                 Words().GetText(kChangedTextsCaption));
}

std::string CPaneGraphWnd::SeriesName(int slot) const
{
    const CGraphSeries* series = Plot().GetSeries(slot);
    return series ? series->Values().name : std::string();
}

bool CPaneGraphWnd::AgreesToLoseAnnotations(int slot, bool mayKeep)
{
    // Without prompts the series leaves and its changes are lost.
    if (!links_.prompts) return true;
    if (owner_) owner_->BringToFront();
    const std::string caption = Words().GetText(kChangedTextsCaption);
    // With mayKeep the user can cancel to keep the series; otherwise the user is only told, and
    // the answer is always true.
    if (mayKeep)
        return links_.prompts->OkCancel(FormatText(Words().GetText(kNoFileDiscard), {SeriesName(slot)}), caption);
    links_.prompts->Error(FormatText(Words().GetText(kNoFileLost), {SeriesName(slot)}), caption);
    return true;
}

void CPaneGraphWnd::OnAnnotationsNotSaved(int slot, const std::string& path, int error, bool kept)
{
    if (!links_.prompts) return;
    const std::string reason = FileErrorText(error, path, Words());
    // The kept flag picks which of the two messages is shown; the reason text comes from the errno
    // and the path.
    links_.prompts->Error(FormatText(Words().GetText(kept ? kTextsNotSaved : kTextsLost), {SeriesName(slot), path, reason}),
                          Words().GetText(kChangedTextsCaption));
}

void CPaneGraphWnd::OnDamagedAnnotationsKept(int slot, const std::string& path, const std::string& keptAs)
{
    if (!links_.prompts) return;
    links_.prompts->Error(FormatText(Words().GetText(kDamagedTextsKept), {path, keptAs, SeriesName(slot)}),
                          Words().GetText(kChangedTextsCaption));
}

void CPaneGraphWnd::OnCursorSample(int32_t time)
{
    if (owner_) owner_->OnGraphCursorSample(time);
}

void CPaneGraphWnd::ShowStatusValue(double value, int code)
{
    if (owner_) owner_->ShowCursorStatusValue(value, code);
}

int CPaneGraphWnd::GetSlotIconIndex(int slot) const
{
    // An out-of-range slot gets the icon for colour 0, not watching.
    if (slot < 0 || slot >= Plot().SlotCount()) return SlotIconIndex(0, false);
    const CGraphSeries* series = Plot().GetSeries(slot);
    // Watching counts only when the series has a watched file list and that list is active.
    const bool watching = series && series->WatchedFiles() && series->WatchedFiles()->IsActive();
    return SlotIconIndex(Plot().StyleOf(slot).colour, watching);
}

bool CPaneGraphWnd::GetRawSampleValue(const ChannelSetup& channel, int64_t index, int32_t& value) const
{
    // The raw value mode comes from the settings copy stored by UpdateSettings.
    return ::GetRawSampleValue(settings_.display.U8(DisplaySettings::kRawValueMode), channel, index, value);
}

void CPaneGraphWnd::RebuildValuesFromRaw(SeriesValues& values, ChannelSetup& channel)
{
    ::RebuildValuesFromRaw(values, channel, settings_.series.unitsSystem);
}

void CPaneGraphWnd::ReprocessSeries(SeriesValues& values, ChannelSetup& channel, bool averagingOn,
                                    int32_t averagingInterval, bool windowOn, int32_t windowStart, int32_t windowEnd)
{
    const ReprocessRequest request{averagingOn, averagingInterval, {windowOn, windowStart, windowEnd}};
    ReprocessValues(values, channel, request, settings_.series.unitsSystem);
    // The new minimum and maximum become the full range of the active slot's axis.
    SetActiveAxisRange(values);
}

void CPaneGraphWnd::AverageByFactor(SeriesValues& values, ChannelSetup& channel, bool sum)
{
    ::AverageByFactor(values, channel, sum, settings_.series.unitsSystem);
    SetActiveAxisRange(values);
}

void CPaneGraphWnd::SetActiveAxisRange(const SeriesValues& values)
{
    // With no active axis there is nothing to set.
    if (SeriesAxis* axis = Plot().GetSeriesAxis(-1)) {
        axis->fullMinimum = values.minimum;
        axis->fullMaximum = values.maximum;
    }
}

bool CPaneGraphWnd::ApplyTransducerSettings(const ChannelConfig& config, const UnitCategoryRecord& category,
                                            const DisplayRecord& display, bool writeBack, int* writeError)
{
    CGraphSeries* series = Plot().GetSeries(-1);
    // Only the active series takes the settings; with no active series the result is false and
    // nothing changes.
    if (!series) return false;
    ChannelSetup& channel = series->Channel();
    channel.config = config;
    // Title part 3 shows the record's text.
    series->Titles().parts[3] = GetChannelRecordText(config);
    channel.category = category;
    channel.display = display;

    // Only a stored value of exactly 1 turns every alarm line off.
    const bool alarmsOff = settings_.display.U8(DisplaySettings::kAlarmLinesOff) == 1;
    for (int n = 0; n < 4; ++n) {
        // Each of the four alarm levels is a 4-byte float from kAlarmLevels, with an on byte from
        // kAlarmOn. For n=2 the level is read at kAlarmLevels+8 and the on byte at kAlarmOn+2, and
        // the line is the first alarm line plus 2, labelled with word kFirstAlarmWord+2.
        const float level = display.F32(ChannelSetup::kAlarmLevels + 4 * size_t(n));
        const bool on = display.U8(ChannelSetup::kAlarmOn + size_t(n)) != 0 && !alarmsOff;
        series->SetLimitLine(SeriesValues::firstAlarmLine + n, level, on, Words().GetText(kFirstAlarmWord + n));
    }

    series->Prepare(settings_.series);
    // A reduced channel is averaged by factor without summing. Any other channel is reprocessed
    // with its averaging and daily window at the series' interval. Both paths reset the active
    // axis range.
    if (channel.decimationOn) {
        AverageByFactor(series->Values(), channel, false);
    } else {
        ReprocessSeries(series->Values(), channel, channel.averagingOn != 0, series->Values().interval,
                        channel.dailyWindowOn != 0, channel.dailyWindowStart, channel.dailyWindowEnd);
    }
    RescaleAxes();
    const int active = Plot().ActiveSlot();
    // This reselects the same slot, so SetActiveSeries refreshes no tables; they are refreshed on
    // the next line instead.
    SetActiveSeries(active);
    if (owner_) owner_->RefreshTables(active, false);
    // Without writeBack the change stays with the series only; otherwise the result is that of
    // writing the records to the channel's data path.
    if (!writeBack) return true;
    return WriteTransducerRecords(channel.dataPath, config, category, display, writeError);
}
