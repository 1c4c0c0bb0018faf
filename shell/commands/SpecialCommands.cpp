#include "shell/commands/SpecialCommands.h"

#include <memory>

#include "analysis/pipetest/PipeTestDlg.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "shell/app/AppContext.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/MainFrame.h"

CSpecialCommands::CSpecialCommands(CMainFrame& frame, AppContext& context) : frame_(frame), context_(context) {}

void CSpecialCommands::Register(CCommandActions& commands)
{
    commands.SetHandler(cmd::kPipeTest, [this] { OnPipeTest(); });
}

void CSpecialCommands::OnPipeTest()
{
    if (!context_.UserRights().Allows(Rights::PipeTest)) return;
    IChildView* view = frame_.GetActiveChildView();
    CGraphWnd* window = view ? view->GraphWindow() : nullptr;
    const int slot = window ? window->GetActiveSlot() : -1;
    const CGraphSeries* tested = slot >= 0 ? window->GetSeries(slot) : nullptr;
    if (!tested) return;

    CPipeTestDlg dialog(*window, *tested, slot, context_.Words(), context_.Prompts(), nullptr, &frame_);
    if (dialog.exec() != QDialog::Accepted || !dialog.Report()) return;

    frame_.OnFileNew();
    auto copy = std::make_unique<CGraphSeries>(tested->Kind(), MakeSeriesSettings(context_.Config()));
    copy->CopyFrom(*tested, true);
    copy->Channel().origin = SeriesOrigin::madeByTool;
    copy->SetPipeTestReport(dialog.Report());
    const int installed = frame_.AddGraphToWindow(std::move(copy));
    if (installed == 2) {
        // The copy found no window and went with its report.
        frame_.UpdateFrameMenus();
        return;
    }
    frame_.RefreshCurrentGraph(installed);
    CChildFrame* child = frame_.GetActiveChildFrame();
    IChildView* reportView = child ? child->GetView() : nullptr;
    if (!reportView) return;
    child->SetWindowType(childPipeTest);
    reportView->RebuildTable();
    reportView->ShowPipeTestReport(true);
    frame_.UpdateFrameMenus();
}
