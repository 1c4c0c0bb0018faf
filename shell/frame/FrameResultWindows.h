#pragma once
// The main frame's windows and graphs as the tools' dialogs see them.
#include "analysis/dialogs/ResultWindows.h"

class CGraphLists;
class IWindowArea;

class CFrameResultWindows : public IResultWindows {
public:
    CFrameResultWindows(const CGraphLists& lists, IWindowArea& windows) : lists_(lists), windows_(windows) {}

    // The open windows of the type, as the frame's window combo offers them.
    std::vector<ResultWindow> OpenWindowsOfType(int32_t type) const override;
    QString NextWindowTitle(int32_t type) const override;
    // The graphs of the open windows of the type, as the frame's graph combo offers them.
    std::vector<OpenGraph> GraphsOfType(int32_t type) const override;
    // The graphs of the open windows of the type, as the frame's graph lists show them.
    std::vector<GraphRow> GraphRowsOfType(int32_t type) const override;

private:
    const CGraphLists& lists_;
    IWindowArea& windows_;
};
