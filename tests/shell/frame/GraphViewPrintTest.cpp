// Printing a real graph window through the frame's commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/view/TarnelView.h"
#include "shell/commands/CommandModules.h"
#include "shell/commands/PrintCommands.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "GraphViewFixture.h"
#include "graphs/window/raster/GraphFonts.h"

namespace {

constexpr int32_t kBase = 1740787200;  // a midnight

// Three days of 15-minute samples.
std::unique_ptr<CGraphSeries> Series(const char* name)
{
    // 288 samples at 900 seconds are three days of 96; the values cycle from 20 to 115, which the
    // minimum and maximum match.
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = 288;
    for (int i = 0; i < v.count; ++i) v.values.push_back(20 + float(i % 96));
    v.interval = 900;
    v.baseTime = kBase;
    // The first sample is one interval after the midnight base, and end is start + 900 × 288.
    v.start = kBase + 900;
    v.end = v.start + 900 * v.count;
    v.minimum = 20;
    v.maximum = 115;
    v.categoryCode = 2;
    v.name = name;
    series->Channel().category.SetName("Flow");
    series->Channel().category.SetCode(2);
    return series;
}

std::string PdfText(const std::string& path)
{
    // pdftotext writes the PDF's text to standard output, read here through a pipe that pclose
    // closes; if popen fails the pipe is null, the text stays empty and the finds below fail.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("pdftotext -layout '" + path + "' -").c_str(), "r"), pclose);
    std::string text;
    char buffer[4096];
    while (size_t n = pipe ? fread(buffer, 1, sizeof buffer, pipe.get()) : 0) text.append(buffer, n);
    return text;
}

class GraphViewPrintSlow : public GraphViewFixture {
protected:
    void SetUp() override
    {
        // One window holding one series with its table shown is the window every test here prints.
        GraphViewFixture::SetUp();
        view_ = &NewWindow();
        auto series = Series("Inlet main");
        int slot = -1;
        ASSERT_EQ(view_->InstallSeries(std::move(series), slot), 0);
        view_->ResetCurrentSlot();
        view_->ShowTable(1);
        frame_->UpdateFrameMenus();
        // The printer writes a PDF in the test's folder instead of going to a device.
        frame_->Modules().Print().Printer().setOutputFormat(QPrinter::PdfFormat);
        frame_->Modules().Print().Printer().setOutputFileName(QString::fromStdString(Pdf()));
    }
    std::string Pdf() const { return folder_.path() + "/window.pdf"; }

    CTarnelView* view_ = nullptr;
};

TEST_F(GraphViewPrintSlow, PrintWritesTheWindowUnderItsTitle)
{
    // The zero-delay timer runs inside the print dialog's modal loop and accepts it, so the
    // trigger below returns with the file written.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    frame_->Commands().Action(cmd::kPrint)->trigger();
    const std::string text = PdfText(Pdf());
    const std::string title = frame_->GetActiveChildFrame()->windowTitle().toStdString();
    EXPECT_NE(text.find(title), std::string::npos) << text;
    EXPECT_NE(text.find("[1] Flow"), std::string::npos);
    // The output must run to at least a second page.
    EXPECT_NE(text.find("Page 2"), std::string::npos);
}

TEST_F(GraphViewPrintSlow, PreviewShowsThePagesAndGivesTheWindowBack)
{
    CPaneGraphWnd& graph = *view_->GraphWindow();
    // The preview maximises the window and gives it its show state back; the panes settle
    // after the first such round.
    CChildFrame* child = frame_->GetActiveChildFrame();
    child->showMaximized();
    child->showNormal();
    QCoreApplication::processEvents();
    // The size and axis font are taken after the settling round and compared at the end, to show
    // that the preview gave them back.
    const QSize size = graph.size();
    const QFont axis = graph.Fonts().Axis();
    // The values are captured inside the dialog because they change back once it closes; -1 and
    // false stay if no preview dialog appeared.
    int pages = -1, state = -1;
    bool inPreview = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        pages = preview ? preview->pageCount() : -1;
        state = view_->Printing().GetPrintState();
        inPreview = frame_->IsInPrintPreview();
        // Pending events run first so the preview is painted before any screenshot.
        QCoreApplication::processEvents();
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) {
            dialog->grab().save(QString(shots) + "/frame-preview.png");
            frame_->grab().save(QString(shots) + "/frame-during-preview.png");
        }
        // Rejecting the dialog ends its modal loop and lets the trigger return.
        dialog->reject();
    });
    frame_->Commands().Action(cmd::kPrintPreview)->trigger();
    EXPECT_GE(pages, 2);
    EXPECT_EQ(state, ViewPrinting::printPreview);
    EXPECT_TRUE(inPreview);
    EXPECT_FALSE(frame_->IsInPrintPreview());
    EXPECT_EQ(view_->Printing().GetPrintState(), ViewPrinting::printNone);
    EXPECT_EQ(graph.size(), size);
    EXPECT_EQ(graph.Fonts().Axis(), axis);
}

}  // namespace
