#pragma once
// A printer as the print job's device: a painter on it, its printable area in millimetres and
// device pixels with the origin at the area's top left, and its page start and abort.
#include <QPainter>

#include "graphs/view/PrintJob.h"

class IPrompts;
class QPrinter;

class CPrinterDevice {
public:
    // Starts the document; a printer that cannot start shows "Print StartDoc failed".
    CPrinterDevice(QPrinter& printer, IPrompts& prompts);
    ~CPrinterDevice();
    CPrinterDevice(const CPrinterDevice&) = delete;
    CPrinterDevice& operator=(const CPrinterDevice&) = delete;

    bool Started() const { return started_; }
    PrintDevice& Device() { return device_; }

private:
    QPrinter& printer_;
    QPainter painter_;
    PrintDevice device_;
    bool started_ = false;
};
