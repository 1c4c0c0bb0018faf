// Print, Print Preview and Print Setup of the active graph window.
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "graphs/view/PrintSettings.h"
#include "libraries/GuiText.h"
#include "shell/AppConfigGlobal.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/MainFrame.h"

namespace {

// Runs printing, print preview and page setup against one printer object, which the frame owns and
// creates when binding. Because the same printer is reused, choices made in any of the three
// dialogs carry over to later runs. Print and preview need the print right and an active view with
// an active series. They draw through the view, using print settings read from the system settings
// and the child window's title as the document title.
constexpr int kPrintResolution = 300;

// With no user accounts loaded this allows printing for everyone; otherwise the answer is right
// (3, 3) of the current user.
bool MayPrint() { return !g_userAccounts || g_userAccounts->HasRight(3, 3) != 0; }

PrintSettings CurrentPrintSettings()
{
    // Without a configuration, default print settings are used.
    if (!g_appConfig) return PrintSettings();
    return PrintSettings::FromSystemSettings(g_appConfig->GetSystemSettings().data());
}

}  // namespace

void CMainFrame::BindPrintCommands()
{
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A file's pages at a resolution the graph window can be drawn at.
    if (printer_->outputFormat() == QPrinter::PdfFormat) printer_->setResolution(kPrintResolution);
    commands_->SetHandler(cmd::kPrint, [this] { OnFilePrint(); });
    commands_->SetHandler(cmd::kPrintPreview, [this] { OnFilePrintPreview(); });
    commands_->SetHandler(cmd::kPrintSetup, [this] { OnFilePrintSetup(); });
}

void CMainFrame::OnFilePrint()
{
    CChildFrame* child = GetActiveChildFrame();
    IChildView* view = child ? child->GetView() : nullptr;
    if (!MayPrint() || !view || !view->HasActiveSeries()) return;
    // The dialog edits printer_ itself, so the printer and options chosen here persist to later
    // prints and previews.
    QPrintDialog dialog(printer_.get(), this);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted) return;
    view->PrintDocument(*printer_, CurrentPrintSettings(), QStringToBytes(child->windowTitle()));
}

void CMainFrame::OnFilePrintPreview()
{
    CChildFrame* child = GetActiveChildFrame();
    IChildView* view = child ? child->GetView() : nullptr;
    if (!MayPrint() || !view || !view->HasActiveSeries()) return;
    const PrintSettings settings = CurrentPrintSettings();
    const std::string title = QStringToBytes(child->windowTitle());
    view->BeginPrintPreview();
    EnterPrintPreview();
    {
        QPrintPreviewDialog dialog(printer_.get(), this);
        dialog.setObjectName("printPreview");
        dialog.resize(size());
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
                [view, &settings, &title](QPrinter* printer) { view->PrintDocument(*printer, settings, title); });
        dialog.exec();
    }
    // Reached only after the dialog is destroyed, so no paint request can reach the view once it
    // has left preview.
    view->EndPrintPreview();
    LeavePrintPreview();
}

void CMainFrame::OnFilePrintSetup()
{
    if (!MayPrint()) return;
    QPageSetupDialog dialog(printer_.get(), this);
    dialog.exec();
}
