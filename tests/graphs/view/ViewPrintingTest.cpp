// A view's printing without a view: the print state through a preview and a measuring pass,
// which pages a state draws, and the panes shown again as a preview ends.
#include <gtest/gtest.h>

#include <QImage>

#include "graphs/view/ViewPrinting.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "ImagePage.h"

namespace {

// A view before its panes are made: a document of the title alone, on one page.
struct PanelessView : IPrintedView {
    ViewPrintSource PrintSource() const override
    {
        ViewPrintSource source;
        source.title = "Cursor Values";
        return source;
    }
    IPrompts& PrintPrompts() const override { return prompts; }
    void ShowPanes() override { ++panesShown; }

    mutable ScriptedPrompts prompts;
    int panesShown = 0;
};

PrintSettings HeaderOnly()
{
    PrintSettings s;
    s.SetU8(PrintSettings::kHeaderBlockOn, 1);
    s.SetU8(PrintSettings::kPageNumbersOn, 1);
    return s;
}

bool Blank(const QImage& image)
{
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

}  // namespace

TEST(ViewPrinting, APreviewDrawsOnlyItsPageMeasuresWithoutDrawingAndShowsThePanesAsItEnds)
{
    TestApp();
    PanelessView view;
    ViewPrinting printing(view);
    printing.OnPrintPreview();
    EXPECT_EQ(printing.GetPrintState(), ViewPrinting::printPreview);

    ImagePage measured, first, second;
    EXPECT_EQ(printing.OnBeginPrinting(measured.device, HeaderOnly(), ""), 1);
    EXPECT_EQ(printing.GetPrintState(), ViewPrinting::printPreview) << "measuring gives the state back";
    printing.OnPrint(first.device, 1, HeaderOnly(), "");
    printing.OnPrint(second.device, 2, HeaderOnly(), "");
    EXPECT_TRUE(Blank(measured.Finish())) << "a measuring pass draws nothing";
    EXPECT_FALSE(Blank(first.Finish())) << "page 1 holds the header";
    EXPECT_TRUE(Blank(second.Finish())) << "the one-page document has no page 2";
    EXPECT_EQ(view.panesShown, 0);

    printing.OnEndPrintPreview();
    EXPECT_EQ(printing.GetPrintState(), ViewPrinting::printNone);
    EXPECT_EQ(view.panesShown, 1);
    EXPECT_TRUE(view.prompts.asked.empty());
}
