/*
 * Checks the print, preview and page-setup commands of the frame against a window holding one
 * series. The frame's printer is sent to a PDF in the fixture's folder, so a real print leaves a
 * file. Each dialog test schedules a zero-delay timer before running the command; the timer fires
 * inside the dialog's modal loop, where it inspects and closes the active modal widget. The fake
 * view's log records what the commands made it do, and the tests look for its print, poll and
 * preview entries and their order. The rights and empty-window tests call the handlers directly to
 * show that a greyed item also does nothing.
 */
#include <QApplication>
#include <QDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "shell/commands/CommandModules.h"
#include "shell/commands/PrintCommands.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FrameFixture.h"
#include "support/ModalDialogWatch.h"
#include "support/RecordBytes.h"

namespace {

class PrintCommandsTest : public FrameFixture {
protected:
    // Opens a fresh window and adds a series so the print items have something to print, and
    // refreshes the menus so the enabled state the tests read reflects that series. Writing to PDF
    // keeps the tests off any real printer; touching Printer() here also makes the frame create
    // its printer.
    PrintCommandsTest()
    {
        Run(cmd::kFileNew);
        Settle();
        view_ = views_.back();
        view_->AddSeries("Flow");
        frame_->UpdateFrameMenus();
        frame_->Modules().Print().Printer().setOutputFormat(QPrinter::PdfFormat);
        frame_->Modules().Print().Printer().setOutputFileName(QString::fromStdString(folder_.path() + "/out.pdf"));
    }

    // True when the view logged this exact entry at least once; the print entry is "print "
    // followed by the window title.
    bool Logged(const std::string& entry) const
    {
        return std::find(view_->log.begin(), view_->log.end(), entry) != view_->log.end();
    }
    // Writes a rights record of 200 zero bytes followed by 22 bytes of 1, with the fourth of those
    // cleared, then loads it and refreshes the menus. The one cleared byte is what leaves the
    // print commands greyed in the test that uses this.
    void DenyPrinting()
    {
        std::vector<uint8_t> payload(200, 0);
        payload.resize(200 + 22, 1);
        payload[200 + 3] = 0;
        folder_.WriteBytes("rights.prf", RecordBytes().Record('R', 1, payload).Bytes());
        ASSERT_TRUE(context_->Accounts().ReadRightsFile(folder_.path(), "rights.prf", 1, 3, 22));
        frame_->UpdateFrameMenus();
    }
    std::string Title() const
    {
        return frame_->GetActiveChildFrame()->windowTitle().toStdString();
    }
    // Saves a picture of the widget only when TARNEL_SCREENSHOTS names a folder; otherwise it does
    // nothing, so the tests run the same without it.
    static void Shoot(QWidget& widget, const char* name)
    {
        if (const char* folder = std::getenv("TARNEL_SCREENSHOTS"))
            widget.grab().save(QString(folder) + "/" + name);
    }

    FakeView* view_ = nullptr;
};

// Making a printer loads the print system, which a start that prints nothing does not need:
// the frame has none until a print command asks, and then keeps the one it made.
class PrinterAtStartTest : public FrameFixture {};

TEST_F(PrinterAtStartTest, TheFrameMakesItsPrinterWhenFirstAskedAndKeepsIt)
{
    // There is no printer before the first Printer() call, and later calls return the same object
    // with the orientation set on it.
    EXPECT_FALSE(frame_->Modules().Print().HasPrinter());
    QPrinter& printer = frame_->Modules().Print().Printer();
    EXPECT_TRUE(frame_->Modules().Print().HasPrinter());
    printer.setPageOrientation(QPageLayout::Landscape);
    EXPECT_EQ(&frame_->Modules().Print().Printer(), &printer);
    EXPECT_EQ(frame_->Modules().Print().Printer().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(PrintCommandsTest, PrintAsksOnceAndPrintsTheActiveWindowUnderItsTitle)
{
    bool offered = false, shown = false;
    // The timer runs once the dialog's modal loop is under way, so the active modal widget is the
    // print dialog; if anything else is up, shown stays false and the test fails.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        shown = true;
        // Printing to file must be offered, but not page range, selection or current page.
        offered = dialog->testOption(QAbstractPrintDialog::PrintToFile) &&
                  !dialog->testOption(QAbstractPrintDialog::PrintPageRange) &&
                  !dialog->testOption(QAbstractPrintDialog::PrintSelection) &&
                  !dialog->testOption(QAbstractPrintDialog::PrintCurrentPage);
        Shoot(*dialog, "print-dialog.png");
        dialog->accept();
    });
    Run(cmd::kPrint);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(Logged("print " + Title()));
    // Exactly one log entry starts with "print", so accepting the dialog printed once and only
    // once.
    EXPECT_EQ(std::count_if(view_->log.begin(), view_->log.end(), [](auto& e) { return e.rfind("print", 0) == 0; }), 1);
    EXPECT_TRUE(std::filesystem::exists(folder_.path() + "/out.pdf"));
}

TEST_F(PrintCommandsTest, ACancelledPrintDialogPrintsNothing)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    Run(cmd::kPrint);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Logged("print " + Title()));
}

TEST_F(PrintCommandsTest, PreviewHoldsTheFrameInPreviewAndPollsNoView)
{
    // polled starts true so that a callback which never runs cannot pass the check that no poll
    // happened.
    bool inPreview = false, polled = true, previewShown = false;
    size_t logBefore = 0;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        previewShown = true;
        inPreview = frame_->IsInPrintPreview();
        // Only entries added after this point count, so polls from before the preview do not
        // matter.
        logBefore = view_->log.size();
        frame_->PollOpenViews();
        polled = std::count(view_->log.begin() + long(logBefore), view_->log.end(), "poll") > 0;
        // Runs pending events, such as the preview's drawing, before the picture is taken and the
        // dialog rejected.
        QCoreApplication::processEvents();
        Shoot(*dialog, "print-preview.png");
        dialog->reject();
    });
    Run(cmd::kPrintPreview);
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(inPreview);
    EXPECT_FALSE(polled);
    EXPECT_FALSE(frame_->IsInPrintPreview());
    // The preview drew the document; the view's preview state surrounds it.
    const auto& log = view_->log;
    auto begin = std::find(log.begin(), log.end(), "preview begin");
    auto print = std::find(log.begin(), log.end(), "print " + Title());
    auto end = std::find(log.begin(), log.end(), "preview end");
    ASSERT_NE(begin, log.end());
    ASSERT_NE(print, log.end());
    ASSERT_NE(end, log.end());
    // The log must read in order: preview begin, then the print under the window title, then
    // preview end.
    EXPECT_LT(begin, print);
    EXPECT_LT(print, end);
    // The print item is still enabled once the preview has closed.
    EXPECT_TRUE(frame_->Commands().Find(cmd::kPrint)->isEnabled());
}

TEST_F(PrintCommandsTest, PrintSetupChoosesTheOrientationOfTheOnePrinter)
{
    bool same = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // The page-setup dialog must work on the frame's own printer object, so the orientation
        // chosen there is what Printer() reports afterwards.
        same = dialog->printer() == &frame_->Modules().Print().Printer();
        Shoot(*dialog, "print-setup.png");
        // Picks landscape by clicking the radio button with that text, which ties the test to
        // English button labels.
        for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
            if (button->text() == "Landscape") button->click();
        dialog->accept();
    });
    Run(cmd::kPrintSetup);
    EXPECT_TRUE(same);
    EXPECT_EQ(frame_->Modules().Print().Printer().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(PrintCommandsTest, WithoutTheRightTheItemsAreGreyedAndDoNothing)
{
    DenyPrinting();
    // Each of the three items is greyed; the id is printed on failure.
    for (int id : {cmd::kPrint, cmd::kPrintPreview, cmd::kPrintSetup})
        EXPECT_FALSE(frame_->Commands().Find(id)->isEnabled()) << id;
    // The handlers are then called directly, past the greyed items, to show they refuse on their
    // own: no modal dialog, no preview state and no log entry starting with "print".
    const ModalDialogWatch dialog;
    frame_->Modules().Print().OnFilePrint();
    frame_->Modules().Print().OnFilePrintPreview();
    frame_->Modules().Print().OnFilePrintSetup();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.Shown());
    EXPECT_FALSE(frame_->IsInPrintPreview());
    for (const std::string& entry : view_->log) EXPECT_NE(entry.rfind("print", 0), 0u) << entry;
}

TEST_F(PrintCommandsTest, AnEmptyWindowOffersNoPrint)
{
    // A second new window with no series becomes active, and neither print nor preview is offered
    // for it.
    Run(cmd::kFileNew);
    Settle();
    FakeView* empty = views_.back();
    frame_->UpdateFrameMenus();
    EXPECT_FALSE(frame_->Commands().Find(cmd::kPrint)->isEnabled());
    EXPECT_FALSE(frame_->Commands().Find(cmd::kPrintPreview)->isEnabled());
    const ModalDialogWatch dialog;
    frame_->Modules().Print().OnFilePrint();
    frame_->Modules().Print().OnFilePrintPreview();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.Shown());
    // The empty view may have logged other things, but nothing starting with "print".
    EXPECT_TRUE(empty->log.empty() || std::none_of(empty->log.begin(), empty->log.end(),
                                                   [](auto& e) { return e.rfind("print", 0) == 0; }));
}

}  // namespace
