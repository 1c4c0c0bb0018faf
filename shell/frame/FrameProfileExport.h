#pragma once
// The profile export of the profile start mode: after every repaint of a graph window,
// "profile.exp" in the configured data folder names the active series' file and the visible
// start. The main frame hands it to every graph window it makes.
#include "graphs/datawindow/GraphShell.h"

class CAppConfig;

class CFrameProfileExport : public IProfileExport {
public:
    explicit CFrameProfileExport(const CAppConfig& config) : config_(config) {}
    void WriteProfileExport(const CGraphSeries& series, int32_t visibleStart) override;

private:
    const CAppConfig& config_;
};
