/*
 * Connects a graph window's view to the main frame and to its child frame. Settings are rebuilt
 * from the configuration on every Settings call. Menu, combo and status-text requests go to the
 * main frame, and pane texts go to the child frame. The installed view factory makes one shell for
 * each new window and hands it to the view it creates.
 */
#include "shell/frame/FrameViewShell.h"

#include <QWidget>

#include "analysis/transient/TransientPeriodDlg.h"
#include "analysis/transient/WaitDialog.h"
#include "datastore/services/DamagedFiles.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/settings/SystemSettings.h"
#include "datastore/words/CodePage.h"
#include "graphs/view/TarnelView.h"
#include "shell/app/AppContext.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandLineMode.h"
#include "shell/frame/DocTemplate.h"
#include "shell/frame/IconImageList.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/TarnelDoc.h"
#include "shell/settings/GraphSettingsFromConfig.h"
#include "shell/settings/SettingsFromConfig.h"

namespace {

// Bit in the display settings' option byte that turns the child frame's status bar on.
constexpr uint8_t kStatusBarBit = 0x02;

// Word-table bytes are converted through ToUtf8 before they become a QString.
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
    // Table settings and the default volume unit are filled only when the document has a unit
    // table; otherwise they keep their default values.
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

// The child frame is the QObject parent, so the shell is destroyed together with it.
CFrameViewShell::CFrameViewShell(CMainFrame& frame, CChildFrame& child, CTarnelDoc& document)
    : QObject(&child), frame_(frame), child_(child), document_(document)
{
}

CFrameViewShell::~CFrameViewShell() = default;

ViewSettings CFrameViewShell::Settings() const
{
    // Edit-data tables are chosen only when the frame started in the edit-data mode.
    return MakeViewSettings(frame_.Context(), document_, frame_.GetStartMode() == modeEditData);
}

const CUnitTable* CFrameViewShell::UnitTable() const
{
    return document_.GetUnitTable();
}

QIcon CFrameViewShell::Icon(int index) const
{
    return frame_.GetIconList().Icon(index);
}

void CFrameViewShell::UpdateChannelMenuItems()
{
    frame_.UpdateMenuState();
}

void CFrameViewShell::RefreshSeriesCombo()
{
    frame_.RefreshSeriesCombo();
}

void CFrameViewShell::SetStatusText(const std::string& text)
{
    frame_.Status().SetStatusText(text.c_str());
}

GraphShellLinks CFrameViewShell::GraphLinks() { return frame_.GraphLinks(); }

const CWordTable& CFrameViewShell::Words() const { return frame_.Words(); }

IPrompts& CFrameViewShell::Prompts() const { return frame_.Context().Prompts(); }

CStatusTimes& CFrameViewShell::StatusTimes() { return frame_.Status().Times(); }

void CFrameViewShell::SetPaneText(int pane, const std::string& text)
{
    const QString shown = Shown(text);
    // Only panes 1, 3, 5 and 7 take plain text here; any other number is ignored, and panes 6 and
    // 9 have methods of their own.
    switch (pane) {
    case 1: child_.SetPane1Text(shown); break;
    case 3: child_.SetPane3Text(shown); break;
    case 5: child_.SetPane5Text(shown); break;
    case 7: child_.SetPane7Text(shown); break;
    default: break;
    }
}

void CFrameViewShell::SetPane6Label(const std::string& text)
{
    child_.SetPane6Label(Shown(text));
}

void CFrameViewShell::SetPane9Text(const std::string& text, int state)
{
    // The state is narrowed to eight bits for the child frame.
    child_.SetPane9Text(Shown(text), uint8_t(state));
}

void CFrameViewShell::UpdateStatusBarVisibility()
{
    const bool shown = frame_.Context().Config().GetDisplaySettings().U8(DisplaySettings::kOptionBits) & kStatusBarBit;
    child_.UpdateStatusBarVisibility(shown);
}

void CFrameViewShell::BringToFront() { child_.BringToFront(); }

void CFrameViewShell::ChooseHighRatePeriod(int32_t firstTime, int32_t intervalHundredths, int32_t readingCount,
                                      int32_t& firstReading, int32_t& chosenCount)
{
    // The dialog shows times in the date order of the current table settings; the chosen period is
    // read back after exec returns.
    const int dateOrder = Settings().tables.dateOrder;
    CTransientDataFilePeriodSelectDlg dialog(firstTime, intervalHundredths, readingCount, dateOrder,
                                             frame_.Context().Words(), &frame_);
    dialog.exec();
    dialog.GetSelectedPeriod(firstReading, chosenCount);
}

void CFrameViewShell::ShowWaitMessage(const std::string& text)
{
    // Assigning a new dialog destroys any wait message that is still shown.
    wait_ = std::make_unique<CWaitDialog>(Shown(text), &frame_);
}

void CFrameViewShell::CloseWaitMessage()
{
    wait_.reset();
}

// The qualified call reaches the free function, not this member, which would otherwise call
// itself.
void CFrameViewShell::TellDamagedFiles(CDamagedFiles& damaged)
{
    ::TellDamagedFiles(damaged, frame_.Context().Words(), frame_.Context().Prompts());
}

void InstallGraphViewFactory(CMainFrame& frame)
{
    // The factory keeps no shell. Each shell is parented to its child frame. The view is sized to
    // the child frame's size hint and given its initial update, then returned to the template as
    // an IChildView.
    frame.DocTemplate().SetViewFactory([&frame](CTarnelDoc& document, CChildFrame& child) {
        auto* shell = new CFrameViewShell(frame, child, document);
        auto view = std::make_unique<CTarnelView>(*shell);
        view->resize(child.sizeHint());
        view->OnInitialUpdate();
        return std::unique_ptr<IChildView>(std::move(view));
    });
}
