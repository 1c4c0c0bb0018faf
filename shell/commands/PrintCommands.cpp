/*
 * Carries out Print, Print Preview and Print Setup for the active graph window, each only with the
 * print right; print and preview also need an active series. All three share one printer made on
 * first use, so a page set up in one dialog is used by the others. The view draws the pages with
 * print settings read from the system settings and the child window's title.
 */
#include "shell/commands/PrintCommands.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "datastore/settings/AppConfig.h"
#include "graphs/view/PrintSettings.h"
#include "libraries/GuiText.h"
#include "shell/app/AppContext.h"
#include "shell/commands/FrameServices.h"
#include "shell/commands/WindowArea.h"
#include "shell/frame/ChildFrame.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"

namespace {

constexpr int kPrintResolution = 300;

}  // namespace

CPrintCommands::CPrintCommands(IFrameServices& frame, IWindowArea& windows, AppContext& context)
    : frame_(frame), windows_(windows), context_(context)
{
}

QPrinter& CPrintCommands::Printer()
{
    if (!printer_) {
        // HighResolution takes the device's resolution; only PDF output is then pinned to
        // kPrintResolution.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // A file's pages at a resolution the graph window can be drawn at.
        if (printer_->outputFormat() == QPrinter::PdfFormat) printer_->setResolution(kPrintResolution);
    }
    return *printer_;
}

CPrintCommands::~CPrintCommands() = default;

void CPrintCommands::Register(CCommandActions& commands)
{
    commands.SetHandler(cmd::kPrint, [this] { OnFilePrint(); });
    commands.SetHandler(cmd::kPrintPreview, [this] { OnFilePrintPreview(); });
    commands.SetHandler(cmd::kPrintSetup, [this] { OnFilePrintSetup(); });
}

bool CPrintCommands::MayPrint() const { return context_.UserRights().Allows(Rights::Print); }

void CPrintCommands::OnFilePrint()
{
    CChildFrame* child = frame_.GetActiveChildFrame();
    IChildView* view = child ? child->GetView() : nullptr;
    if (!MayPrint() || !view || !view->HasActiveSeries()) return;
    // The dialog changes the shared printer, so a later preview or print keeps the printer, copies
    // and file choice made here.
    QPrintDialog dialog(&Printer(), frame_.DialogParent());
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted) return;
    // Settings are read at print time, so changes made since the last print apply.
    view->PrintDocument(Printer(), PrintSettings::FromSystemSettings(context_.Config().GetSystemSettings().data()),
                        QStringToBytes(child->windowTitle()));
}

void CPrintCommands::OnFilePrintPreview()
{
    CChildFrame* child = frame_.GetActiveChildFrame();
    IChildView* view = child ? child->GetView() : nullptr;
    if (!MayPrint() || !view || !view->HasActiveSeries()) return;
    const PrintSettings settings = PrintSettings::FromSystemSettings(context_.Config().GetSystemSettings().data());
    const std::string title = QStringToBytes(child->windowTitle());
    // Order matters: the view and the window area enter preview before the dialog, and leave it
    // only after the dialog's block has destroyed it.
    view->BeginPrintPreview();
    windows_.EnterPrintPreview();
    {
        QPrintPreviewDialog dialog(&Printer(), frame_.DialogParent());
        dialog.setObjectName("printPreview");
        dialog.resize(frame_.DialogParent()->size());
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [view, &settings, &title](QPrinter* printer) { view->PrintDocument(*printer, settings, title); });
        dialog.exec();
    }
    view->EndPrintPreview();
    windows_.LeavePrintPreview();
}

void CPrintCommands::OnFilePrintSetup()
{
    if (!MayPrint()) return;
    QPageSetupDialog dialog(&Printer(), frame_.DialogParent());
    dialog.exec();
}
