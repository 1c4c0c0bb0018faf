#include "shell/commands/PrintCommands.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "datastore/settings/AppConfig.h"
#include "graphs/view/PrintSettings.h"
#include "libraries/GuiText.h"
#include "shell/app/AppContext.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/MainFrame.h"

namespace {

constexpr int kPrintResolution = 300;

}  // namespace

CPrintCommands::CPrintCommands(CMainFrame& frame, AppContext& context)
    : frame_(frame), context_(context)
{
}

QPrinter& CPrintCommands::Printer()
{
    if (!printer_) {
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
    QPrintDialog dialog(&Printer(), &frame_);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted) return;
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
    view->BeginPrintPreview();
    frame_.EnterPrintPreview();
    {
        QPrintPreviewDialog dialog(&Printer(), &frame_);
        dialog.setObjectName("printPreview");
        dialog.resize(frame_.size());
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [view, &settings, &title](QPrinter* printer) { view->PrintDocument(*printer, settings, title); });
        dialog.exec();
    }
    view->EndPrintPreview();
    frame_.LeavePrintPreview();
}

void CPrintCommands::OnFilePrintSetup()
{
    if (!MayPrint()) return;
    QPageSetupDialog dialog(&Printer(), &frame_);
    dialog.exec();
}
