/*
 * Prints a CTarnelView with two sine series and checks the result three ways. PDFs are written
 * through QPrinter at 150 dpi and read back with pdfinfo and pdftotext. Single pages are drawn by
 * OnPrint into ImagePage images whose pixels are counted. QPrintPreviewDialog windows are grabbed
 * on screen. Preview tests bracket OnPrint between OnPrintPreview and OnEndPrintPreview and check
 * that the print state returns to printNone and that the graph window keeps its size, fonts and
 * layout.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QtTest/QTest>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>

#include "datastore/settings/SystemSettings.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/tables/TablePane.h"
#include "graphs/view/TarnelView.h"
#include "graphs/view/ViewPrintout.h"
#include "graphs/window/raster/Palette.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "ImagePage.h"
#include "ViewTestSupport.h"
#include "datastore/services/DamagedFiles.h"
#include "graphs/window/interaction/GraphFontSettings.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/interaction/TextDragTracker.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/raster/GraphFonts.h"

namespace {

constexpr int32_t kBase = 1740787200;  // a midnight
// 300 quarter hours, 75 hours of data.
constexpr int kSamples = 300;

std::unique_ptr<CGraphSeries> Series(const char* channel, const char* name, float level)
{
    std::vector<float> values;
    // The same wave as in the view tests, between level/2 and 1.5 × level, in category 2.
    for (int i = 0; i < kSamples; ++i) values.push_back(level + level / 2 * float(std::sin(i / 8.0)));
    return QuarterHourSeries(kBase, channel, name, std::move(values), 2);
}

// Builds fresh print settings: 10 mm margins all round, header block, page numbers and date on,
// two header lines and a footer text. footer decides whether the footer prints, and with it the
// page numbers.
PrintSettings Settings(bool footer)
{
    PrintSettings s;
    for (size_t field : {PrintSettings::kTopMargin, PrintSettings::kBottomMargin, PrintSettings::kLeftMargin,
                         PrintSettings::kRightMargin})
        s.SetI32(field, 1000);  // 10 mm
    s.SetU8(PrintSettings::kHeaderBlockOn, 1);
    s.SetU8(PrintSettings::kFooterOn, footer ? 1 : 0);
    s.SetU8(PrintSettings::kPageNumbersOn, 1);
    s.SetU8(PrintSettings::kDateOn, 1);
    s.SetLabel(0, "Company:");
    s.SetValue(0, "Water Works");
    s.SetLabel(1, "District:");
    s.SetValue(1, "North");
    s.SetText(PrintSettings::kFooterText, PrintSettings::kFooterTextWidth, "Network report");
    return s;
}

std::string Output(const std::string& command)
{
    // pclose is the deleter, so the pipe is closed on every return; a failed popen gives an empty
    // string.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe) return out;
    // Output is read in 4096-byte pieces until fread returns 0, at end of output or on error.
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
    return out;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int CountColour(const QImage& image, QRgb colour, int top, int bottom)
{
    int n = 0;
    // Rows are clamped to the image, so top and bottom may lie outside it.
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

// The white columns between the first and the last pixel of the second series' colour on the
// image's row that has most of that colour: gaps between bars that should touch.
std::vector<int> WhiteColumnsBetweenBars(const QImage& image, QRgb colour)
{
    // Each channel must lie within 60 of the colour, so pixels close to it also count.
    const auto near = [&](QRgb c) {
        return std::abs(qRed(c) - qRed(colour)) < 60 && std::abs(qGreen(c) - qGreen(colour)) < 60 &&
               std::abs(qBlue(c) - qBlue(colour)) < 60;
    };
    int row = -1, most = 0;
    for (int y = 0; y < image.height(); ++y) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x) n += near(image.pixel(x, y));
        // Ties keep the first row found, since only a larger count replaces it.
        if (n > most) most = n, row = y;
    }
    std::vector<int> white;
    // With no pixel near the colour there is no row, and no white columns are reported.
    if (row < 0) return white;
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (near(image.pixel(x, row))) {
            if (first < 0) first = x;
            last = x;
        }
    for (int x = first; x <= last; ++x)
        if (qGray(image.pixel(x, row)) > 235) white.push_back(x);
    return white;
}

class ViewPrintTest : public ::testing::Test {
protected:
    ViewPrintTest()
    {
        // Each test starts from a shown 900 × 600 view, exposed before OnInitialUpdate.
        view = std::make_unique<CTarnelView>(shell);
        view->resize(900, 600);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->OnInitialUpdate();
    }
    void AddTwoSeries()
    {
        const std::vector<std::shared_ptr<CGraphSeries>> both{Series("Flow", "Site A inlet", 40),
                                                             Series("Pressure", "Site A outlet", 30)};
        for (const std::shared_ptr<CGraphSeries>& series : both) {
            int slot = view->GraphWindow()->Plot().ActiveSlot();
            // A failing ASSERT here returns only from this helper; gtest goes on with the calling
            // test.
            ASSERT_EQ(view->GraphWindow()->InstallSeries(series, slot), 0);
            view->GraphWindow()->Slots().ResetAxis(view->GraphWindow()->Plot().ActiveSlot(), true, true);
            view->RefreshTables(view->GraphWindow()->Plot().ActiveSlot(), false);
        }
    }
    // The whole document printed to a PDF; its pages.
    int PrintPdf(const std::string& name, QPageLayout::Orientation orientation, bool footer, const std::string& title)
    {
        // setResolution(150) overrides HighResolution, so the PDF pages are laid out at 150 dpi.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(Pdf(name)));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientation);
        printer.setResolution(150);
        // PrintDocument prints the document and returns its page count. The PDF is then copied out
        // when TARNEL_SCREENSHOTS is set.
        const int pages = view->Printing().PrintDocument(printer, Settings(footer), title);
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS"))
            std::filesystem::copy_file(Pdf(name), std::string(shots) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        return pages;
    }
    std::string Pdf(const std::string& name) const { return dir / name; }
    int PdfPages(const std::string& name) const
    {
        std::smatch match;
        const std::string info = Output("pdfinfo '" + Pdf(name) + "'");
        // Reads the count from pdfinfo's Pages line, or returns -1 when the line is missing, as
        // when the tool cannot run.
        return std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(match[1]) : -1;
    }
    std::string PageText(const std::string& name, int page) const
    {
        const std::string p = std::to_string(page);
        // -f and -l select one page, -layout keeps columns on their lines, and - sends the text to
        // standard output.
        return Output("pdftotext -layout -f " + p + " -l " + p + " '" + Pdf(name) + "' -");
    }

    // The word table is built before the shell that is given it, and the view, declared last, is
    // destroyed first.
    QApplication& app = TestApp();
    ScopedEnglishWords words;
    TempDir dir;
    RecordingShell shell{WithWords(words.Table())};
    std::unique_ptr<CTarnelView> view;
};

TEST(PrintColumnUnitsTest, TheTableSpansSeventyFourUnits)
{
    struct Case {
        std::vector<int> pixels;
        double perUnit;
        std::vector<int> units;
    } cases[] = {
        {{300, 300, 300}, 6, {26, 24, 24}},  // 150 units scaled down, the first takes the rest
        {{60, 60}, 6, {64, 10}},             // narrower: the first column takes what is missing
        {{222, 222}, 6, {37, 37}},           // exactly 74
        {{0, 600}, 6, {1, 73}},              // a column never vanishes
    };
    // Each column starts as pixels / perUnit units. The units are then scaled to sum to 74, with
    // at least 1 for each column, and what the truncation leaves over or short goes to the first
    // column: 3 × 50 = 150 becomes 24 + 24 plus 26.
    for (const Case& c : cases) EXPECT_EQ(PrintColumnUnits(c.pixels, c.perUnit), c.units);
}

TEST_F(ViewPrintTest, TabularDataPrintsTheVisibleRowsOverSeveralPages)
{
    AddTwoSeries();
    view->ShowTable(1, true);
    CPaneGraphWnd& graph = *view->GraphWindow();
    const SeriesAxis& axis = *graph.Plot().GetSeriesAxis(-1);
    // Zooming to samples 20 to 260 leaves rows before and after the visible range.
    graph.Zoom().ZoomTo(kBase + 900 * 20, kBase + 900 * 260, axis.fullMinimum, axis.fullMaximum);
    view->ShowTable(1, true);
    const CTableStore& store = view->TableGrid()->Store();
    const int first = view->TablePane()->RowOfTime(graph.Plot().extent.visibleStart);
    const int last = view->TablePane()->RowOfTime(graph.Plot().extent.visibleEnd);
    // first > 1 keeps row first - 1 a data row rather than the header, and last below the final
    // row keeps last + 1 a data row, so the closing checks test real rows outside the range.
    ASSERT_GT(first, 1);
    ASSERT_LT(last, store.RowCount() - 1);

    for (auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        // SCOPED_TRACE adds the orientation to any failure in this pass.
        SCOPED_TRACE(orientation);
        const std::string name = orientation == QPageLayout::Portrait ? "tabular-portrait.pdf" : "tabular-landscape.pdf";
        const int pages = PrintPdf(name, orientation, true, "Window 1");
        EXPECT_GE(pages, 3);
        EXPECT_EQ(view->Printing().LastPage(), pages);
        EXPECT_EQ(PdfPages(name), pages);
        std::string all;
        for (int p = 1; p <= pages; ++p) {
            const std::string text = PageText(name, p);
            EXPECT_TRUE(Has(text, "Network report")) << p;
            EXPECT_TRUE(Has(text, "Page " + std::to_string(p))) << p;
            // The legend lines with the channel names print on the first page only.
            EXPECT_EQ(Has(text, "[1] Flow"), p == 1) << p;
            EXPECT_EQ(Has(text, "[2] Pressure"), p == 1) << p;
            all += text;
        }
        const std::string page1 = PageText(name, 1);
        for (const char* part : {"Window 1", "Company:", "Water Works", "District:", "North", "Site A inlet"})
            EXPECT_TRUE(Has(page1, part)) << part;
        // No page number beyond the count may appear, so the returned count matches what was
        // printed.
        EXPECT_FALSE(Has(all, "Page " + std::to_string(pages + 1)));
        // Exactly the rows of the visible range.
        for (int row = first; row <= last; ++row) EXPECT_TRUE(Has(all, store.Text(row, 0))) << row;
        EXPECT_FALSE(Has(all, store.Text(first - 1, 0)));
        EXPECT_FALSE(Has(all, store.Text(last + 1, 0)));
    }
}

TEST_F(ViewPrintTest, WithoutTheFooterNoPageNumbersAndMoreRowsOnAPage)
{
    AddTwoSeries();
    view->ShowTable(2, true);
    // Times of day mark table rows, so their count on page 2, a page without the graph, measures
    // the rows a page holds.
    const std::regex row("\\d\\d:\\d\\d");
    auto rowsOnPage2 = [&](const std::string& name) {
        const std::string text = PageText(name, 2);
        return std::distance(std::sregex_iterator(text.begin(), text.end(), row), std::sregex_iterator());
    };
    const int withFooter = PrintPdf("footer.pdf", QPageLayout::Portrait, true, "Window 1");
    const int without = PrintPdf("nofooter.pdf", QPageLayout::Portrait, false, "Window 1");
    // Without the footer the freed room takes more rows, so the page count can only fall or stay.
    EXPECT_LE(without, withFooter);
    std::string all;
    for (int p = 1; p <= without; ++p) all += PageText("nofooter.pdf", p);
    EXPECT_FALSE(Has(all, "Page"));
    EXPECT_FALSE(Has(all, "Network report"));
    EXPECT_GT(rowsOnPage2("nofooter.pdf"), rowsOnPage2("footer.pdf"));
}

TEST_F(ViewPrintTest, StatisticsAllPrintsEverySeriesUnderTheTableTitle)
{
    AddTwoSeries();
    // Mode 6 is Statistics - All; each series must appear as its number, channel and name.
    view->ShowTable(6, true);
    const int pages = PrintPdf("statistics.pdf", QPageLayout::Portrait, true, "");
    EXPECT_EQ(PdfPages("statistics.pdf"), pages);
    std::string all;
    for (int p = 1; p <= pages; ++p) all += PageText("statistics.pdf", p);
    // Without a frame the table's title heads the page.
    EXPECT_TRUE(Has(all, "Statistics - All"));
    EXPECT_TRUE(Has(all, "1 - Flow: Site A inlet"));
    EXPECT_TRUE(Has(all, "2 - Pressure: Site A outlet"));
    const CTableStore& store = view->TableGrid()->Store();
    // Every non-empty label in the table's first column must print.
    for (int r = 0; r < store.RowCount(); ++r)
        if (!store.Text(r, 0).empty()) { EXPECT_TRUE(Has(all, store.Text(r, 0))) << r; }
}

TEST_F(ViewPrintTest, PreviewPagesHoldTheGraphAndLegendOnlyOnTheFirst)
{
    AddTwoSeries();
    view->ShowTable(1, true);
    CPaneGraphWnd& graph = *view->GraphWindow();
    // The palette colours of slots 0 and 1, Flow and Pressure, identify the series' pixels on the
    // pages.
    const QRgb colour1 = GetPaletteRgb(graph.Plot().StyleOf(0).colour);
    const QRgb colour2 = GetPaletteRgb(graph.Plot().StyleOf(1).colour);
    view->Printing().OnPrintPreview();
    EXPECT_EQ(view->Printing().GetPrintState(), ViewPrinting::printPreview);
    const PrintSettings settings = Settings(true);

    ImagePage page1, page2;
    // Pages are drawn one at a time into image devices while the print state is printPreview.
    view->Printing().OnPrint(page1.device, 1, settings, "Window 1");
    view->Printing().OnPrint(page2.device, 2, settings, "Window 1");
    const QImage one = page1.Finish(), two = page2.Finish();
    if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) {
        one.save(QString(shots) + "/print-page1.png");
        two.save(QString(shots) + "/print-page2.png");
    }
    view->Printing().OnEndPrintPreview();
    EXPECT_EQ(view->Printing().GetPrintState(), ViewPrinting::printNone);

    // 10 mm margins at 5 pixels a millimetre; the footer takes two lines of the 3.5 mm font.
    const int left = 50, right = 1000;
    int bottom = -1;
    // Scans up from the bottom margin, 1485 - 50, for the first row that is black at the left
    // margin, the right margin and midway.
    for (int y = 1485 - 50; y > 1200 && bottom < 0; --y)
        if (one.pixel(left, y) == qRgb(0, 0, 0) && one.pixel(right, y) == qRgb(0, 0, 0) &&
            one.pixel((left + right) / 2, y) == qRgb(0, 0, 0))
            bottom = y;
    ASSERT_GT(bottom, 0);
    for (const QImage* image : {&one, &two}) {
        // On both pages that line runs the whole width between the margins, checked every 25
        // pixels, and stops before 3 pixels outside them.
        for (int x = left; x <= right; x += 25) EXPECT_EQ(image->pixel(x, bottom), qRgb(0, 0, 0)) << x;
        EXPECT_EQ(image->pixel(left - 3, bottom), qRgb(255, 255, 255));
        EXPECT_EQ(image->pixel(right + 3, bottom), qRgb(255, 255, 255));
    }
    // Page 1: the graph draws both series, the legend their lines.
    EXPECT_GT(CountColour(one, colour1, 0, 1485), 200);
    EXPECT_GT(CountColour(one, colour2, 0, 1485), 200);
    // Page 2: the table from the top margin on, without the graph, the legend or colour lines.
    EXPECT_EQ(CountColour(two, colour1, 0, 1485), 0);
    EXPECT_EQ(CountColour(two, colour2, 0, 1485), 0);
    // Page 2 starts with a black line across at the top margin, y 50.
    for (int x = left; x <= right; x += 25) EXPECT_EQ(two.pixel(x, 50), qRgb(0, 0, 0)) << x;
}

TEST_F(ViewPrintTest, MeasuringDrawsNothingAndCountsThePrintedPages)
{
    AddTwoSeries();
    view->ShowTable(2, true);
    ImagePage measured;
    // OnBeginPrinting returns the page count without drawing anything and leaves the print state
    // at printNone.
    const int counted = view->Printing().OnBeginPrinting(measured.device, Settings(true), "Window 1");
    const QImage blank = measured.Finish();
    // Every third pixel of every third row must be white.
    for (int y = 0; y < blank.height(); y += 3)
        for (int x = 0; x < blank.width(); x += 3) ASSERT_EQ(blank.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    EXPECT_EQ(view->Printing().GetPrintState(), ViewPrinting::printNone);
    // Preview pages beyond the count stay empty, the last counted one is not.
    view->Printing().OnPrintPreview();
    ImagePage last, beyond;
    // For the last counted page OnPrint returns that page number and inks it; the page after it
    // stays blank.
    EXPECT_EQ(view->Printing().OnPrint(last.device, counted, Settings(true), "Window 1"), counted);
    view->Printing().OnPrint(beyond.device, counted + 1, Settings(true), "Window 1");
    view->Printing().OnEndPrintPreview();
    const QImage lastImage = last.Finish(), beyondImage = beyond.Finish();
    EXPECT_GT(CountColour(lastImage, qRgb(0, 0, 0), 0, 1485), 0);
    EXPECT_EQ(CountColour(beyondImage, qRgb(0, 0, 0), 0, 1485), 0);
}

TEST_F(ViewPrintTest, TheWindowKeepsItsSizeAndFontsAfterPrinting)
{
    AddTwoSeries();
    CPaneGraphWnd& graph = *view->GraphWindow();
    // SetScaleFonts with false as its first argument switches font scaling off. LayoutGraph then
    // fixes the fonts and plot rectangle that printing must give back.
    graph.FontSettings().SetScaleFonts(false, true);
    graph.LayoutGraph();
    const QSize size = graph.size();
    const QFont axis = graph.Fonts().Axis(), text = graph.Fonts().Text();
    const int32_t start = graph.Plot().extent.visibleStart, end = graph.Plot().extent.visibleEnd;
    const GraphRect plot = graph.Plot().layout.plot;
    // A landscape PDF must leave size, fonts, visible range and plot rectangle as recorded above.
    PrintPdf("size.pdf", QPageLayout::Landscape, true, "Window 1");
    EXPECT_EQ(graph.size(), size);
    EXPECT_EQ(graph.Fonts().Axis(), axis);
    EXPECT_EQ(graph.Fonts().Text(), text);
    EXPECT_EQ(graph.Plot().extent.visibleStart, start);
    EXPECT_EQ(graph.Plot().extent.visibleEnd, end);
    EXPECT_EQ(graph.Plot().layout.plot.left, plot.left);
    EXPECT_EQ(graph.Plot().layout.plot.right, plot.right);
    EXPECT_EQ(graph.Plot().layout.plot.top, plot.top);
    EXPECT_EQ(graph.Plot().layout.plot.bottom, plot.bottom);
    EXPECT_EQ(graph.Options().PointsPerChunk(), 4000);
    EXPECT_FALSE(graph.FontSettings().SetScaleFonts(false, false));
}

// While a preview is open the window behind it keeps drawing with its own fonts, also when
// it has grown since its fonts were first measured; the printed page takes fonts as large as
// the screen's at the page's resolution, not scaled with the page's width.
TEST_F(ViewPrintTest, ThePreviewLeavesTheWindowItsFontsAndPrintsScreenSizedTexts)
{
    AddTwoSeries();
    view->resize(1400, 900);
    // processEvents lets the resize to 1400 × 900 reach the graph window before its fonts are
    // measured.
    QCoreApplication::processEvents();
    CPaneGraphWnd& graph = *view->GraphWindow();
    graph.FontSettings().SetScaleFonts(false, true);
    graph.LayoutGraph();
    const QFont axis = graph.Fonts().Axis(), text = graph.Fonts().Text();

    view->Printing().OnPrintPreview();
    ImagePage page;
    view->Printing().OnPrint(page.device, 1, Settings(true), "Window 1");
    graph.Redraw(1);  // a horizontal scroll redraws the time axis
    EXPECT_EQ(graph.Fonts().Axis(), axis);
    EXPECT_EQ(graph.Fonts().Text(), text);
    view->Printing().OnEndPrintPreview();
    EXPECT_EQ(graph.Fonts().Axis(), axis);

    // 5 device pixels a millimetre against the screen's own.
    const double scale = 5.0 / (graph.logicalDpiY() / 25.4);
    graph.FontSettings().SetPrintScale(scale);
    graph.resize(3000, 2000);
    // At 3000 × 2000 the axis font follows the print scale within 0.3, not the larger window.
    EXPECT_NEAR(double(graph.Fonts().Axis().pixelSize()) / axis.pixelSize(), scale, 0.3);
    // A print scale of 0 gives the window back its screen fonts, even at the new size.
    graph.FontSettings().SetPrintScale(0);
    EXPECT_EQ(graph.Fonts().Axis(), axis);
}

// A long series name is cut short at the legend's edge; nothing prints in the right margin.
TEST_F(ViewPrintTest, ALongSeriesNameStaysInsideTheLegend)
{
    // The name is lengthened until it holds 160 characters or more.
    std::string name = "Site A outlet";
    while (name.size() < 160) name += " and the long main beyond it";
    int slot = view->GraphWindow()->Plot().ActiveSlot();
    ASSERT_EQ(view->GraphWindow()->InstallSeries(Series("Flow", name.c_str(), 40), slot), 0);
    view->GraphWindow()->Slots().ResetAxis(slot, true, true);
    view->RefreshTables(slot, false);
    view->Printing().OnPrintPreview();
    ImagePage page;
    view->Printing().OnPrint(page.device, 1, Settings(true), "Window 1");
    view->Printing().OnEndPrintPreview();
    const QImage image = page.Finish();
    if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) image.save(QString(shots) + "/print-long-name.png");
    const int rightMargin = 1000;  // 10 mm at 5 pixels a millimetre
    int inked = 0;
    // Any pixel that is not white from x = 1002 on, two pixels into the right margin, counts as
    // ink.
    for (int y = 0; y < image.height(); ++y)
        for (int x = rightMargin + 2; x < image.width(); ++x) inked += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(inked, 0);
}

// On a printer of four times the screen's resolution the axis line is drawn four times as
// thick in its pixels (the plot covers its upper half): a one-pixel line all but vanishes on paper.
TEST_F(ViewPrintTest, PrintedAxisLinesKeepTheirScreenWidth)
{
    AddTwoSeries();
    CPaneGraphWnd& graph = *view->GraphWindow();
    const QSize screen = graph.size();
    // Draws the graph at four times the screen size and the given print scale into a white image.
    // It counts the rows within 20 of the plot's bottom that are axis-coloured over more than 80%
    // of the plot's width. Scale and size are then put back so each call starts alike.
    const auto axisRows = [&](double scale) {
        graph.FontSettings().SetPrintScale(scale);
        graph.resize(screen * 4);
        QImage image(graph.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        graph.RepaintNow(&painter);
        painter.end();
        const GraphRect plot = graph.Plot().layout.plot;
        const QRgb colour = GetPaletteRgb(graph.Style().axisColour);
        int rows = 0;
        for (int y = plot.bottom - 20; y < plot.bottom + 20; ++y) {
            int filled = 0;
            for (int x = plot.left + 5; x < plot.right - 5; ++x) filled += image.pixel(x, y) == colour;
            rows += filled > (plot.right - plot.left) * 8 / 10;
        }
        graph.FontSettings().SetPrintScale(0);
        graph.resize(screen);
        return rows;
    };
    EXPECT_EQ(axisRows(1), 1);
    EXPECT_GE(axisRows(4), 2);
}

// Font scaling switched on widens the plot; switched off again, the window draws as it did
// before, with nothing of the wider plot left beside the narrower one.
TEST_F(ViewPrintTest, AWholeRedrawLeavesNothingOfAWiderLayout)
{
    AddTwoSeries();
    CPaneGraphWnd& graph = *view->GraphWindow();
    // Each draw sets the scaling, lays out and repaints at once before grabbing, so the image
    // shows the new layout.
    const auto draw = [&](bool scaled) {
        graph.FontSettings().SetScaleFonts(scaled, true);
        graph.LayoutGraph();
        graph.RepaintNow();
        return graph.grab().toImage();
    };
    const QImage before = draw(false);
    const int right = graph.Plot().layout.plot.right;
    draw(true);
    ASSERT_GT(graph.Plot().layout.plot.right, right) << "the scaled plot is wider";
    const QImage after = draw(false);
    ASSERT_EQ(before.size(), after.size());
    // Pixel-by-pixel equality, so any trace of the wider plot differs.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) ASSERT_EQ(before.pixel(x, y), after.pixel(x, y)) << x << "," << y;
}

// Bars that touch on screen touch on the printed page and in the preview at every zoom.
TEST_F(ViewPrintTest, BarsTouchOnThePageAndInThePreviewAtEveryZoom)
{
    AddTwoSeries();
    CPaneGraphWnd& graph = *view->GraphWindow();
    // The bar graph covers samples 10 to 71, with the value axis from 0 to 80 holding the pressure
    // wave's 15 to 45.
    graph.SetGraphType(graphBar);
    graph.Zoom().ZoomTo(kBase + 900 * 10, kBase + 900 * 71, 0, 80);
    const QRgb colour = GetPaletteRgb(graph.Plot().StyleOf(1).colour);

    view->Printing().OnPrintPreview();
    ImagePage page;
    view->Printing().OnPrint(page.device, 1, Settings(true), "Window 1");
    view->Printing().OnEndPrintPreview();
    EXPECT_EQ(WhiteColumnsBetweenBars(page.Finish(), colour), std::vector<int>{}) << "the page";

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(150);
    view->Printing().OnPrintPreview();
    QPrintPreviewDialog dialog(&printer);
    dialog.resize(1000, 750);
    // paintRequested hands the dialog's printer to PrintDocument.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [this](QPrinter* p) { view->Printing().PrintDocument(*p, Settings(true), "Window 1"); });
    // The timer fires once exec has started the dialog's event loop; the checks run inside it, and
    // reject() ends exec.
    QTimer::singleShot(0, [&] {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        for (double zoom : {0.37, 0.5, 0.61, 0.83, 1.0, 1.37}) {
            preview->setZoomFactor(zoom);
            // processEvents lets the preview repaint at the new zoom before the grab.
            QCoreApplication::processEvents();
            const QImage shown = dialog.grab().toImage();
            if (const char* shots = std::getenv("TARNEL_SCREENSHOTS"))
                shown.save(QString(shots) + QString("/preview-bars-%1.png").arg(zoom));
            EXPECT_EQ(WhiteColumnsBetweenBars(shown, colour), std::vector<int>{}) << "zoom " << zoom;
        }
        dialog.reject();
    });
    dialog.exec();
    view->Printing().OnEndPrintPreview();
}

TEST_F(ViewPrintTest, ThePreviewWindowShowsEveryPage)
{
    AddTwoSeries();
    view->ShowTable(1, true);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(150);
    view->Printing().OnPrintPreview();
    QPrintPreviewDialog dialog(&printer);
    dialog.resize(1000, 750);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [this](QPrinter* p) { view->Printing().PrintDocument(*p, Settings(true), "Window 1"); });
    // -1 remains if the timer never runs or no preview widget is found.
    int shownPages = -1, statesDuring = -1;
    QTimer::singleShot(0, [&] {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        shownPages = preview ? preview->pageCount() : -1;
        statesDuring = view->Printing().GetPrintState();
        // Facing pages change only the screenshot; the counts were read before.
        if (preview) preview->setViewMode(QPrintPreviewWidget::FacingPagesView);
        QCoreApplication::processEvents();
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) dialog.grab().save(QString(shots) + "/view-preview.png");
        dialog.reject();
    });
    dialog.exec();
    view->Printing().OnEndPrintPreview();
    // The preview shows as many pages as LastPage reports, and the print state was printPreview
    // while it was open.
    EXPECT_EQ(shownPages, view->Printing().LastPage());
    EXPECT_GE(shownPages, 3);
    EXPECT_EQ(statesDuring, ViewPrinting::printPreview);
    EXPECT_EQ(view->Printing().GetPrintState(), ViewPrinting::printNone);
}

TEST_F(ViewPrintTest, APrinterThatCannotStartIsReportedAndPrintsNothing)
{
    AddTwoSeries();
    view->ShowTable(1, true);
    ScriptedPrompts prompts;
    shell.prompts = &prompts;
    QPrinter unwritable(QPrinter::HighResolution);
    unwritable.setOutputFormat(QPrinter::PdfFormat);
    // The output folder does not exist, so the PDF cannot be started.
    unwritable.setOutputFileName(QString::fromStdString(dir / "missing/folder/out.pdf"));
    // The failure is put to the user once through the shell's prompts, and no page is counted.
    EXPECT_EQ(view->Printing().PrintDocument(unwritable, Settings(true), "Window 1"), 0);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Print StartDoc failed");

}

// A fresh installation prints its header block and footer from the default words: they must
// read as a page header a user can hand on, not as placeholders.
TEST_F(ViewPrintTest, TheDefaultHeaderAndFooterReadAsAPageHeader)
{
    SystemSettings system;
    SystemSettingsContext context;
    context.currentFolder = dir.path();
    // Default words come from the English table, so the labels and texts are the ones a fresh
    // installation shows.
    context.word = [this](int n) { return words.Table().GetText(n); };
    SetSystemSettingsDefaults(system, context);
    const PrintSettings settings = PrintSettings::FromSystemSettings(system.data());
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        const std::string label = settings.Label(line);
        ASSERT_FALSE(label.empty());
        // Each of the three header labels must end in a colon.
        EXPECT_EQ(label.back(), ':') << label;
    }
    for (const std::string& text : {settings.Value(0), settings.FooterText()}) {
        // Neither the first value nor the footer may be the bare word Text, and each needs at
        // least 10 characters.
        EXPECT_NE(text, "Text");
        EXPECT_GE(text.size(), 10u) << text;
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(Pdf("defaults.pdf")));
    printer.setResolution(150);
    // With no series the defaults fit one page. The text must not hold Title, but must hold the
    // first label followed by a space, and the footer text.
    ASSERT_EQ(view->Printing().PrintDocument(printer, settings, "Window 1"), 1);
    const std::string text = PageText("defaults.pdf", 1);
    EXPECT_FALSE(Has(text, "Title")) << text;
    EXPECT_TRUE(Has(text, settings.Label(0) + " ")) << text;
    EXPECT_TRUE(Has(text, settings.FooterText())) << text;
}

TEST_F(ViewPrintTest, AnEmptyWindowPrintsItsHeaderOnOnePage)
{
    const int pages = PrintPdf("empty.pdf", QPageLayout::Portrait, true, "Window 3");
    // An empty window still prints one page, with its title and page number and no legend line.
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(PdfPages("empty.pdf"), 1);
    const std::string text = PageText("empty.pdf", 1);
    EXPECT_TRUE(Has(text, "Window 3"));
    EXPECT_TRUE(Has(text, "Page 1"));
    EXPECT_FALSE(Has(text, "[1]"));
}

}  // namespace

// Three days on a landscape page: the time axis' last label stands at the plot's right end, and
// its date runs wider than the room right of the plot. It must still be written whole: each
// date label of the second row is as wide in ink as the first.
TEST_F(ViewPrintTest, TheLastDateLabelOfALandscapePageIsWrittenWhole)
{
    std::vector<float> values;
    // 287 quarter-hour samples; the visible range must span exactly three days.
    for (int i = 0; i < 287; ++i) values.push_back(30 + 15 * float(std::sin(i / 8.0)));
    int slot = view->GraphWindow()->Plot().ActiveSlot();
    ASSERT_EQ(view->GraphWindow()->InstallSeries(QuarterHourSeries(kBase, "Flow", "Site A inlet", values, 2), slot), 0);
    view->GraphWindow()->Slots().ResetAxis(view->GraphWindow()->Plot().ActiveSlot(), true, true);
    view->RefreshTables(view->GraphWindow()->Plot().ActiveSlot(), false);
    const XExtent& extent = view->GraphWindow()->Plot().extent;
    ASSERT_EQ(extent.visibleEnd - extent.visibleStart, 3 * 86400);
    view->Printing().OnPrintPreview();
    ImagePage page(true);
    view->Printing().OnPrint(page.device, 1, Settings(true), "Window 1");
    view->Printing().OnEndPrintPreview();
    const QImage image = page.Finish();
    if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) image.save(QString(shots) + "/print-landscape.png");

    // The X axis is the longest black row above the footer; below it the time row, then the
    // date row.
    const QRgb black = qRgb(0, 0, 0);
    int axis = -1, longest = 0;
    // Rows 500 to 900 are searched, and the row with the most black pixels is taken as the X axis.
    for (int y = 500; y < 900; ++y) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == black;
        if (n > longest) longest = n, axis = y;
    }
    ASSERT_GT(axis, 0);
    auto inked = [&](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == black) return true;
        return false;
    };
    // Starting 4 rows under the axis, the scan skips blank rows, then the time row's ink, then
    // blank rows up to the date row's top, never more than 80 rows down.
    int y = axis + 4;
    while (y < axis + 80 && !inked(y)) ++y;  // the time row
    while (y < axis + 80 && inked(y)) ++y;
    while (y < axis + 80 && !inked(y)) ++y;  // the date row
    const int dateTop = y;
    while (y < axis + 80 && inked(y)) ++y;
    const int dateBottom = y;
    ASSERT_GT(dateBottom, dateTop);
    std::vector<std::pair<int, int>> labels;  // first and last inked column of each label
    // gap starts at 1000, so the first inked column always opens a label and labels.back() is
    // never reached on an empty vector.
    int gap = 1000;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int r = dateTop; r < dateBottom && !ink; ++r) ink = image.pixel(x, r) == black;
        // More than 10 blank columns since the last ink start a new label.
        if (ink && gap > 10) labels.push_back({x, x});
        if (ink) labels.back().second = x, gap = 0;
        else ++gap;
    }
    ASSERT_GE(labels.size(), 10u) << "a label every six hours";
    const int width = labels.front().second - labels.front().first;
    // Each label's inked width must lie within 3 pixels of the first label's, the last label at
    // the plot's right end included.
    for (const auto& [first, last] : labels) EXPECT_NEAR(last - first, width, 3) << "label at " << first;
}
