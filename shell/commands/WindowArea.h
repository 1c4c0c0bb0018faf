#pragma once
// What the command modules ask of the main window's area of graph windows: new windows, closing
// them, their arrangement and print preview, and data opened into them.
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/frame/ChildWindowType.h"
#include "shell/frame/CommandLineMode.h"
#include "shell/opening/DataOpener.h"

class CChildFrame;
class CGraphSeries;
class DataRequest;
class IChildView;
class QMdiArea;

class IWindowArea {
public:
    virtual ~IWindowArea() = default;

    // A new empty graph window; the windows are arranged except after the first.
    virtual CChildFrame* OnFileNew() = 0;
    // Closes every graph window through its own close, without the close question.
    virtual void CloseAllWindows() = 0;
    virtual QMdiArea* MdiArea() const = 0;
    virtual void EnterPrintPreview() = 0;
    virtual void LeavePrintPreview() = 0;
    // The title the next window of the type would get.
    virtual QString NextWindowTitle(ChildWindowType type) = 0;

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
    // The loads of a start mode's arguments, as from the program's command line.
    virtual void RunCommandLine(CommandLineMode mode, const std::vector<std::string>& arguments) = 0;
};
