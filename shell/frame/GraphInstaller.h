#pragma once
// Puts freshly opened graphs into the window area: a data file into the view the open mode
// chooses, and series into the active window or a new one when its slots are full, each with
// its units and its window's reprocessing.
#include "shell/commands/GraphPlacement.h"

class AppContext;
class IFrameServices;
class IWindowArea;

class CGraphInstaller : public IGraphPlacement {
public:
    CGraphInstaller(IFrameServices& frame, IWindowArea& windows, AppContext& context)
        : frame_(frame), windows_(windows), context_(context)
    {
    }

    IChildView* GetTargetView() override;
    int OpenFileInWindow(const std::string& path, int32_t fileKind, bool watch, const DataRequest* request,
                         bool readAnnotations) override;
    int PlaceOpenedData(OpenedData opened) override;
    void PlaceOpenedSeries(std::vector<OpenedSeries> series) override;
    int AddGraphToWindow(std::unique_ptr<CGraphSeries> series) override;
    void RefreshCurrentGraph(int installResult) override;

private:
    // AddGraphToWindow, telling the view and slot the series went to.
    int Install(std::unique_ptr<CGraphSeries> series, IChildView*& view, int& slot);

    IFrameServices& frame_;
    IWindowArea& windows_;
    AppContext& context_;
};
