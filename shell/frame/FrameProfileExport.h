#pragma once
// The profile export of the profile start mode: after every repaint of a graph window,
// "profile.exp" in the configured data folder names the active series' file and the visible
// start. Installed for the life of the object.
#include "graphs/datawindow/GraphShell.h"

class CFrameProfileExport : public IProfileExport {
public:
    CFrameProfileExport();
    ~CFrameProfileExport() override;
    CFrameProfileExport(const CFrameProfileExport&) = delete;
    CFrameProfileExport& operator=(const CFrameProfileExport&) = delete;

    void WriteProfileExport(const CGraphSeries& series, int32_t visibleStart) override;
};
