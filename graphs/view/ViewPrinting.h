#pragma once
// The printing of a graph window's view: the print state (printing, measuring the pages,
// previewing one page at a time), the pages the last measuring pass counted, and the view's
// print job. The view says what the pages show; the printed graph takes the device's fonts
// and gets its own back when printing ends.
#include <string>

#include "graphs/view/PrintJob.h"
#include "graphs/view/ViewPrintout.h"

class IPrompts;
class QPrinter;

// What printing asks of the view it prints.
class IPrintedView {
public:
    virtual ~IPrintedView() = default;

    // What the pages show as the view stands: the graph (null before the panes are made), the
    // table and its mode, the grid's character width, and the table's title.
    virtual ViewPrintSource PrintSource() const = 0;
    // Who is told when the printer fails.
    virtual IPrompts& PrintPrompts() const = 0;
    // Shows the panes again as a print preview ends.
    virtual void ShowPanes() = 0;
};

class ViewPrinting {
public:
    // Print states: none, inside OnBeginPrinting, print preview running.
    enum PrintState { printNone = 0, printMeasuring = 1, printPreview = 2 };

    // The view outlives its printing.
    explicit ViewPrinting(IPrintedView& view);

    // Marks the view as printing; the window keeps its fonts, the printed graph takes the device's.
    void OnPreparePrinting();
    // A pass that draws nothing: the pages the document takes.
    int OnBeginPrinting(PrintDevice& device, const PrintSettings& settings, const std::string& title);
    // The document in the print state's mode: all of it (none), measured (inside
    // OnBeginPrinting) or only page `page`, 1-based (preview). The title is the child frame's
    // window text, empty for the table's; the pages counted.
    int OnPrint(PrintDevice& device, int page, const PrintSettings& settings, const std::string& title);
    void OnEndPrinting();
    // Print preview starts and ends; the main frame enters and leaves its own preview state.
    void OnPrintPreview();
    void OnEndPrintPreview();
    int GetPrintState() const { return state_; }
    // The pages the last measuring pass of PrintDocument counted.
    int LastPage() const { return lastPage_; }
    // Prepare, count, print the whole document on the printer, end: the pages printed, 0
    // when the printer could not start.
    int PrintDocument(QPrinter& printer, const PrintSettings& settings, const std::string& title);

private:
    IPrintedView& view_;
    CViewPrintJob job_;
    int state_ = printNone;
    bool prepared_ = false;
    int lastPage_ = 0;
};
