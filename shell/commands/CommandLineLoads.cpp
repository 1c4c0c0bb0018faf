/*
 * Carries out the start-mode loads for the command-line runner. Each load builds a fresh
 * CDataOpener over the application context and hands its result to the window area's graph
 * placement, which puts the opened data into graph windows. The series shift and the table rebuild
 * act on the frame's active child view and do nothing when there is none. The depth report shows a
 * word-table text through the application's prompts.
 */
#include "shell/commands/CommandLineLoads.h"

#include "datastore/services/ErrorMessage.h"
#include "datastore/words/WordTable.h"
#include "libraries/DataRequest.h"
#include "shell/app/AppContext.h"
#include "shell/commands/FrameServices.h"
#include "shell/commands/GraphPlacement.h"
#include "shell/commands/WindowArea.h"
#include "graphs/view/ChildView.h"
#include "shell/opening/DataFileKind.h"
#include "shell/opening/DataOpener.h"

namespace {

constexpr int kWordCommandFilesTooDeep = 1421;

}  // namespace

void CCommandLineLoads::LoadSitePeriod(const SitePeriodLoad& load)
{
    windows_.Placement().PlaceOpenedData(CDataOpener(context_).LoadSitePeriod(load));
}

void CCommandLineLoads::LoadSiteData(const PeriodLoad& load)
{
    // A list for the opener to fill is passed only when the load asks for missing periods;
    // otherwise the opener gets null.
    GapList gaps;
    windows_.Placement().PlaceOpenedData(CDataOpener(context_).LoadSiteData(load, load.listMissing ? &gaps : nullptr, nullptr));
}

void CCommandLineLoads::LoadDataFile(const PeriodLoad& load)
{
    GapList gaps;
    windows_.Placement().PlaceOpenedData(CDataOpener(context_).LoadDataFile(load, load.listMissing ? &gaps : nullptr, nullptr));
}

void CCommandLineLoads::OpenFileInWindow(const std::string& path, std::optional<int> channel)
{
    // The kind is detected on a copy, so `path` reaches OpenFileInWindow exactly as the caller
    // gave it.
    std::string header = path;
    const int32_t kind = DetectDataFileKind(header);
    DataRequest request;
    // The request goes along only when a channel is given; without one the placement gets null and
    // opens the file as a whole.
    if (channel) request.SetChannel(*channel);
    windows_.Placement().OpenFileInWindow(path, kind, false, channel ? &request : nullptr, true);
}

void CCommandLineLoads::ShiftActiveSeries(double a, double b)
{
    if (IChildView* view = frame_.GetActiveChildView()) view->ShiftActiveSeries(a, b);
}

void CCommandLineLoads::RebuildActiveTable()
{
    if (IChildView* view = frame_.GetActiveChildView()) view->RebuildTable();
}

void CCommandLineLoads::ReportCommandFileDepth()
{
    ShowErrorMessage(context_.Prompts(), context_.Words().GetText(kWordCommandFilesTooDeep));
}
