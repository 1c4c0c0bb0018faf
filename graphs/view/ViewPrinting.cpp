/*
 * Drives a view's printing and print preview through one print job. PrintDocument prepares, runs a
 * measuring pass that stores the page count, prints the whole document and ends. A preview
 * prepares and stays in the preview state until OnEndPrintPreview ends printing and shows the
 * panes again. The state decides which mode OnPrint hands to PrintGraphWindow, and prepared_ pairs
 * each prepare with one end, so the graph is laid out and repainted again only if it was prepared.
 */
#include "graphs/view/ViewPrinting.h"

#include <utility>

#include "graphs/view/PrinterDevice.h"
#include "graphs/window/GraphWnd.h"

ViewPrinting::ViewPrinting(IPrintedView& view) : view_(view) {}

void ViewPrinting::OnPreparePrinting()
{
    // The printed graph takes its fonts from the device's resolution, not from the window's
    // scale-fonts option: the window keeps its own fonts while a preview is open.
    if (!view_.PrintSource().graph || prepared_) return;
    prepared_ = true;
}

void ViewPrinting::OnEndPrinting()
{
    CGraphWnd* graph = view_.PrintSource().graph;
    if (!graph || !prepared_) return;
    prepared_ = false;
    graph->LayoutGraph();
    graph->RepaintNow();
}

// The state is set to measuring only for this pass and then put back, so a count taken during a
// preview returns to the preview state.
int ViewPrinting::OnBeginPrinting(PrintDevice& device, const PrintSettings& settings, const std::string& title)
{
    const int state = std::exchange(state_, int(printMeasuring));
    const int pages = OnPrint(device, 0, settings, title);
    state_ = state;
    return pages;
}

int ViewPrinting::OnPrint(PrintDevice& device, int page, const PrintSettings& settings, const std::string& title)
{
    ViewPrintSource source = view_.PrintSource();
    if (!title.empty()) source.title = title;
    source.settings = settings;
    const int mode = state_ == printMeasuring ? CPrintJob::modeMeasure
                     : state_ == printPreview  ? CPrintJob::modePage
                                               : CPrintJob::modePrint;
    return PrintGraphWindow(job_, device, mode, page, source);
}

void ViewPrinting::OnPrintPreview()
{
    OnPreparePrinting();
    state_ = printPreview;
}

void ViewPrinting::OnEndPrintPreview()
{
    OnEndPrinting();
    view_.ShowPanes();
    state_ = printNone;
}

int ViewPrinting::PrintDocument(QPrinter& printer, const PrintSettings& settings, const std::string& title)
{
    OnPreparePrinting();
    // Clearing the state makes the counting pass and the printing pass cover every page rather
    // than one preview page. When a preview is running, the state is restored afterwards and
    // OnEndPrinting is left to OnEndPrintPreview.
    const int state = std::exchange(state_, int(printNone));
    CPrinterDevice printerDevice(printer, view_.PrintPrompts());
    int pages = 0;
    if (printerDevice.Started()) {
        lastPage_ = OnBeginPrinting(printerDevice.Device(), settings, title);
        pages = OnPrint(printerDevice.Device(), 0, settings, title);
    }
    state_ = state;
    if (state != printPreview) OnEndPrinting();
    return pages;
}
