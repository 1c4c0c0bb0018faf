/*
 * Tests CPrintJob's page layout and table printing on image-backed devices and on a real PDF. It
 * checks margins and footer geometry, and that measuring draws nothing yet counts the same pages
 * as printing. It also checks that one requested page matches that page of the full document,
 * table edge cases, failure reporting, and the text a PDF carries. Each job is started, given a
 * page by SetupPage, fed table rows and closed with EndPage and EndDocument; the device's newPage
 * callback is how the tests watch and steer page starts.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "graphs/view/PrintJob.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "ImagePage.h"

namespace {

PrintSettings Settings(bool footer, bool headerBlock = true)
{
    // At the test devices' 5 pixels a millimetre, each margin comes to 50 pixels.
    PrintSettings s;
    for (size_t field : {PrintSettings::kTopMargin, PrintSettings::kBottomMargin, PrintSettings::kLeftMargin,
                         PrintSettings::kRightMargin})
        s.SetI32(field, 1000);  // 10 mm
    s.SetU8(PrintSettings::kHeaderBlockOn, headerBlock ? 1 : 0);
    s.SetU8(PrintSettings::kFooterOn, footer ? 1 : 0);
    s.SetU8(PrintSettings::kPageNumbersOn, 1);
    s.SetLabel(0, "Company:");
    s.SetValue(0, "Water Works");
    s.SetLabel(2, "Engineer:");
    s.SetText(PrintSettings::kFooterText, PrintSettings::kFooterTextWidth, "Network report");
    return s;
}

// Prints a title and a table of `rows` rows; the pages the job counted.
int PrintTable(CPrintJob& job, PrintDevice& device, int mode, int page, int rows, bool footer = true)
{
    // The mode and page go straight to Start; in modePage the page number picks which page of the
    // document is drawn.
    job.Start("test", &device, mode, page);
    int y = job.SetupPage("Window 1", Settings(footer), false, true);
    PrintTableLayout layout;
    layout.y = y;
    layout.rows = rows;
    layout.widths[0] = 20;
    layout.widths[1] = 30;
    layout.headers[0] = "Date and time";
    layout.headers[1] = "Flow (l/s)";
    job.BeginTable(layout, 3, true, false, true, true);
    for (int r = 0; r < rows; ++r) job.PrintRow(layout, {"row " + std::to_string(r), std::to_string(r * 1.5)});
    job.EndPage();
    job.EndDocument();
    // The count comes from the job rather than the device, so it also holds in measuring mode,
    // which starts no pages on the device.
    return job.PageCounter();
}

bool IsBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

TEST(PrintJobTest, PageGeometryFromTheSettings)
{
    TestApp();
    ImagePage page;
    CPrintJob job;
    job.Start("test", &page.device, CPrintJob::modePage, 1);
    int y = job.SetupPage("Window 1", Settings(true), true, true);
    // Left is 50, right is 1050 - 50 = 1000 and top is 50.
    EXPECT_EQ(job.LeftX(), 50);
    EXPECT_EQ(job.RightX(), 1000);
    EXPECT_EQ(job.TopY(), 50);
    // 3.5 mm normal font: the footer takes two of its lines above the bottom margin.
    EXPECT_EQ(job.NormalFontHeight(), 17);
    EXPECT_EQ(job.BottomLimit(), 1485 - 50 - 2 * job.CharHeight());
    EXPECT_GT(y, 50 + job.TitleHeight() * 2);
    int bottom = job.BottomLimit();
    job.EndPage();
    QImage image = page.Finish();
    // The footer line runs along the bottom limit from the left to the right x.
    for (int x = 50; x <= 1000; x += 50) EXPECT_EQ(image.pixel(x, bottom), qRgb(0, 0, 0)) << x;
    // Five pixels beyond either end stay white, so the line stops at the margins.
    EXPECT_EQ(image.pixel(45, bottom), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1005, bottom), qRgb(255, 255, 255));
}

TEST(PrintJobTest, MeasuringCountsThePagesPrintingMakesAndDrawsNothing)
{
    TestApp();
    for (int rows : {1, 40, 200}) {
        SCOPED_TRACE(rows);
        ImagePage measured;
        CPrintJob measure;
        int pages = PrintTable(measure, measured.device, CPrintJob::modeMeasure, 0, rows);
        // Measuring must leave every pixel of the page white.
        EXPECT_TRUE(IsBlank(measured.Finish()));

        ImagePage printed;
        CPrintJob print;
        EXPECT_EQ(PrintTable(print, printed.device, CPrintJob::modePrint, 0, rows), pages);
        // The first page is already open on the painter, so a job of n pages asks the device for n
        // - 1 new pages.
        EXPECT_EQ(printed.newPages, pages - 1);
        EXPECT_TRUE(print.JobOk());
        if (rows == 200) { EXPECT_GE(pages, 3); }
    }
}

TEST(PrintJobTest, WithoutTheFooterMoreRowsFit)
{
    TestApp();
    ImagePage a, b;
    CPrintJob withFooter, without;
    EXPECT_LE(PrintTable(without, b.device, CPrintJob::modeMeasure, 0, 300, false),
              PrintTable(withFooter, a.device, CPrintJob::modeMeasure, 0, 300, true));
    // Without the footer the bottom limit no longer gives up two character lines, so more of the
    // 300 rows fit on each page and the page count can only fall or stay the same.
    EXPECT_GT(without.BottomLimit(), withFooter.BottomLimit());
}

// Every page of a printed document as an image of its own.
struct ImageDocument {
    std::vector<QImage> pages;
    QPainter painter;
    PrintDevice device;

    ImageDocument()
    {
        NextImage();
        device.painter = &painter;
        device.sizeMm = QSizeF(210, 297);
        device.sizePx = QSize(1050, 1485);
        // The painter is ended before NextImage grows the vector, which may move the stored
        // images; it then begins on the new last image.
        device.newPage = [this] {
            painter.end();
            NextImage();
            return true;
        };
    }
    void NextImage()
    {
        pages.emplace_back(1050, 1485, QImage::Format_RGB32);
        pages.back().fill(Qt::white);
        painter.begin(&pages.back());
    }
    void Finish() { painter.end(); }
};

TEST(PrintJobTest, SinglePageDrawsExactlyThatPageOfTheDocument)
{
    TestApp();
    ImageDocument document;
    CPrintJob print;
    int pages = PrintTable(print, document.device, CPrintJob::modePrint, 0, 200);
    document.Finish();
    // Printing made one image per page, so the image count must equal the job's page count.
    ASSERT_EQ(int(document.pages.size()), pages);
    for (int asked : {1, 2, pages}) {
        SCOPED_TRACE(asked);
        ImagePage single;
        CPrintJob job;
        PrintTable(job, single.device, CPrintJob::modePage, asked, 200);
        EXPECT_EQ(single.newPages, 0);  // a single page never reaches the device's page starts
        QImage image = single.Finish();
        // Pixel equality shows that modePage draws the asked page exactly as the full print drew
        // it, and any page other than the first must differ from page 1.
        EXPECT_TRUE(image == document.pages[size_t(asked - 1)]);
        if (asked != 1) { EXPECT_FALSE(image == document.pages[0]); }
    }
}

TEST(PrintJobTest, TableEngineEdges)
{
    TestApp();
    ImagePage page;
    CPrintJob job;
    job.Start("test", &page.device, CPrintJob::modePrint, 0);
    // An empty title with the header block off gives a bare page, so the tables below start at
    // TopY.
    job.SetupPage("", Settings(true, false), false, true);

    // Fit to width spans the margins exactly.
    PrintTableLayout layout;
    layout.y = job.TopY();
    layout.rows = 2;
    layout.widths = {10, 10};
    // Columns of 10 and 10 are scaled up so the table runs from LeftX to RightX.
    job.BeginTable(layout, 3, true, false, true, true);
    EXPECT_EQ(layout.x, job.LeftX());
    EXPECT_EQ(layout.right, job.RightX());
    job.PrintRow(layout, {"a", "b"});
    job.PrintRow(layout, {"c", "d"});

    // Header and first row not fitting below start a new page.
    PrintTableLayout low;
    // Starting one character line above the bottom limit leaves no room for the header and first
    // row, so BeginTable starts a new page and the counter rises by one.
    low.y = job.BottomLimit() - job.CharHeight();
    low.rows = 3;
    low.widths = {20};
    low.headers = {"Value"};
    int before = job.PageCounter();
    job.BeginTable(low, 3, true, false, false, true);
    EXPECT_EQ(job.PageCounter(), before + 1);
    for (int i = 0; i < 3; ++i) job.PrintRow(low, {"v"});

    // A header taller than the page in a narrow column prints and ends.
    PrintTableLayout tall;
    tall.y = job.TopY();
    tall.rows = 2;
    // A one-wide column holding 400 words wraps to a header taller than the page; the job must
    // still print both rows and end with JobOk true.
    tall.widths = {1, 60};
    std::string words;
    for (int i = 0; i < 400; ++i) words += "word ";
    tall.headers = {words, "x"};
    job.BeginTable(tall, 3, true, false, false, true);
    job.PrintRow(tall, {"1", "2"});
    job.PrintRow(tall, {"3", "4"});
    job.EndPage();
    job.EndDocument();
    EXPECT_TRUE(job.JobOk());
}

TEST(PrintJobTest, AFailedPageStopsAndIsReported)
{
    TestApp();
    ScriptedPrompts prompts;
    ImagePage page;
    page.device.prompts = &prompts;
    // Every new page is refused, so the first page break of the 200 rows fails. One request
    // reaches the device, then the job stops and reports the error once through the prompts.
    page.failNewPage = true;
    CPrintJob job;
    PrintTable(job, page.device, CPrintJob::modePrint, 0, 200);
    EXPECT_FALSE(job.JobOk());
    EXPECT_EQ(page.newPages, 1);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Print EndPage - General print error");
}

TEST(PrintJobTest, PdfPagesCarryFooterAndPageNumbers)
{
    TestApp();
    TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir / "table.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The paint rect in millimetres and in pixels at 300 dpi give the device its size, and newPage
    // and abort go straight to the printer.
    printer.setResolution(300);
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    PrintDevice device;
    device.painter = &painter;
    QRectF mm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    device.sizeMm = mm.size();
    device.sizePx = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    device.newPage = [&printer] { return printer.newPage(); };
    device.abort = [&printer] { printer.abort(); };
    CPrintJob job;
    int pages = PrintTable(job, device, CPrintJob::modePrint, 0, 200);
    painter.end();
    // When TARNEL_SCREENSHOTS is set, the PDF is also copied there, overwriting any earlier copy.
    if (const char* shots = std::getenv("TARNEL_SCREENSHOTS"))
        std::filesystem::copy_file(dir / "table.pdf", std::string(shots) + "/print-table.pdf",
                                   std::filesystem::copy_options::overwrite_existing);

    // pdftotext -layout writes the PDF's text to standard output; the pipe is read to its end and
    // closed by pclose through the unique_ptr's deleter.
    std::string command = "pdftotext -layout '" + dir / "table.pdf" + "' -";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string text;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) text.append(buffer, n);
    EXPECT_NE(text.find("Window 1"), std::string::npos);
    EXPECT_NE(text.find("Company:"), std::string::npos);
    EXPECT_NE(text.find("Water Works"), std::string::npos);
    EXPECT_NE(text.find("row 199"), std::string::npos);
    // Every page from 1 to the count must show its number, and no number past the count may
    // appear, so the printed numbers match the pages the job made.
    for (int p = 1; p <= pages; ++p) EXPECT_NE(text.find("Page " + std::to_string(p)), std::string::npos) << p;
    EXPECT_EQ(text.find("Page " + std::to_string(pages + 1)), std::string::npos);
    EXPECT_NE(text.find("Network report"), std::string::npos);
}

}  // namespace
