#pragma once
// Where a freshly opened graph goes: the target view of a data file, and opened or prepared
// series placed in the active window or a new one when its slots are full.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/opening/DataOpener.h"

class CGraphSeries;
class DataRequest;
class IChildView;

class IGraphPlacement {
public:
    virtual ~IGraphPlacement() = default;

    // The view that receives a newly opened file, by the configured open mode; null when none.
    virtual IChildView* GetTargetView() = 0;
    // The number of channels loaded; 0 when nothing was (no path, no view), kFileRefused when
    // the window refused the file's kind and said so.
    virtual int OpenFileInWindow(const std::string& path, int32_t fileKind, bool watch, const DataRequest* request,
                                 bool readAnnotations) = 0;
    // The opened series go to the windows in order, then the files the opening left out are
    // told; returns the opening's result.
    virtual int PlaceOpenedData(OpenedData opened) = 0;
    // Each series to the active window (a new one when it is full), with its units, its
    // window's reprocessing and its slot brought to the front.
    virtual void PlaceOpenedSeries(std::vector<OpenedSeries> series) = 0;
    // A prepared series into the active window, or a new one when its slots are full: 0
    // installed, 1 installed and the window's slots are now full, 2 not installed.
    virtual int AddGraphToWindow(std::unique_ptr<CGraphSeries> series) = 0;
    // Unless the install result is 1, the active window's current slot comes to the front.
    virtual void RefreshCurrentGraph(int installResult) = 0;
};
