#pragma once
// The loads of the start-mode language: site, function-set and file openings through the data
// opener, placed in the main window's graph windows, and the changes to the active series and
// table that follow them.
#include "shell/commands/CommandLine.h"

class AppContext;
class CDataOpener;
class IFrameServices;
class IWindowArea;

class CCommandLineLoads : public ICommandLineTarget {
public:
    CCommandLineLoads(IFrameServices& frame, IWindowArea& windows, AppContext& context)
        : frame_(frame), windows_(windows), context_(context)
    {
    }

    void LoadSitePeriod(const SitePeriodLoad& load) override;
    void LoadSiteData(const PeriodLoad& load) override;
    void LoadDataFile(const PeriodLoad& load) override;
    void OpenFileInWindow(const std::string& path, std::optional<int> channel) override;
    void ShiftActiveSeries(double a, double b) override;
    void RebuildActiveTable() override;
    void ReportCommandFileDepth() override;

private:

    IFrameServices& frame_;
    IWindowArea& windows_;
    AppContext& context_;
};
