/*
 * Adapts a QPrinter to the print job's device. Sizes come from the page layout's paint rectangle,
 * in millimetres and in pixels at the printer's resolution. New page, failure code and abort are
 * forwarded to the printer, and the document starts when the painter begins on it.
 */
#include "graphs/view/PrinterDevice.h"

#include <QPrinter>

#include "datastore/services/Prompts.h"

CPrinterDevice::CPrinterDevice(QPrinter& printer, IPrompts& prompts) : printer_(printer)
{
    const QPageLayout layout = printer.pageLayout();
    device_.sizeMm = layout.paintRect(QPageLayout::Millimeter).size();
    device_.sizePx = layout.paintRectPixels(printer.resolution()).size();
    device_.newPage = [this] { return printer_.newPage(); };
    device_.failureCode = [this] { return printer_.printerState() == QPrinter::Aborted ? -2 : -1; };
    device_.abort = [this] { printer_.abort(); };
    device_.prompts = &prompts;
    started_ = painter_.begin(&printer);
    // On failure the device's painter stays null, so a job given this device has nothing to draw
    // on.
    if (!started_) {
        prompts.Error("Print StartDoc failed", "Error");
        return;
    }
    device_.painter = &painter_;
}

CPrinterDevice::~CPrinterDevice()
{
    // Ending the painter also finishes the printer's document.
    if (painter_.isActive()) painter_.end();
}
