// A graph window's two font families: their sizes against the font reference, while printing,
// and the character size the window lays itself out by; and the window's font setters without
// a window: the fonts are made for its client area, and a family set with a repaint has the
// window lay out and repaint.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>

#include "graphs/window/raster/FontScaleReference.h"
#include "graphs/window/interaction/GraphFontSettings.h"
#include "graphs/window/raster/GraphFonts.h"
#include "graphs/window/interaction/GraphScrollBars.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/StaleParts.h"
#include "support/QtApp.h"

namespace {

// Sets only the height and leaves every other field at its default, so the fonts in each case
// differ from the defaults in height alone.
FontDescription Height(int height)
{
    FontDescription description;
    description.height = height;
    return description;
}

// The line height Qt measures for the font. The tests bound this measured height rather than the
// requested one, which is why their expectations are ranges.
int CellHeight(const QFont& font) { return QFontMetrics(font).height(); }

}  // namespace

// Each case starts fresh fonts at nominal heights 20 and 14 against an 800 x 600 reference. With
// scaling on, 400 x 600 halves the width ratio and the heights fall to 10 and 7. 800 x 300 halves
// only the height ratio and gives the same result, so the smaller ratio sets the scale.
TEST(GraphFonts, FollowTheClientAgainstTheReferenceOnlyWhileScaling)
{
    TestApp();
    const GraphRect reference{0, 0, 800, 600};
    const struct {
        const char* what;
        GraphRect client;
        bool scaling;
        int axisAtMost;
        int textAtMost;
    } cases[] = {
        {"the reference size keeps the nominal heights", reference, true, 20, 14},
        {"half the width halves them", {0, 0, 400, 600}, true, 10, 7},
        {"the narrower side counts", {0, 0, 800, 300}, true, 10, 7},
        {"scaling off keeps them", {0, 0, 400, 300}, false, 20, 14},
    };
    for (const auto& c : cases) {
        GraphFonts fonts("", Height(20), "", Height(14), nullptr);
        fonts.TakeReference(reference);
        fonts.SetScaling(c.scaling, false, c.client);
        fonts.Fit(c.client);
        EXPECT_LE(CellHeight(fonts.Axis()), c.axisAtMost) << c.what;
        // Only the axis font is held to a three-pixel band; the text font is bounded from above
        // alone.
        EXPECT_GE(CellHeight(fonts.Axis()), c.axisAtMost - 3) << c.what;
        EXPECT_LE(CellHeight(fonts.Text()), c.textAtMost) << c.what;
        EXPECT_EQ(fonts.CharHeight(), CellHeight(fonts.Axis())) << c.what << ": measured from the axis font";
    }
}

// Both fonts share one reference. The second window's TakeReference with 400 x 300 leaves the
// first's 800 x 600 in place, so the second, fitted to 400 x 300, scales to half. If each window
// kept its own client as the reference, both would fit at nominal size and their heights would be
// equal.
TEST(GraphFonts, TheSharedReferenceIsTheFirstWindowsClient)
{
    TestApp();
    // Declared before both fonts, so it is destroyed after them.
    CFontScaleReference shared;
    GraphFonts first("", Height(20), "", Height(14), &shared);
    GraphFonts second("", Height(20), "", Height(14), &shared);
    first.TakeReference({0, 0, 800, 600});
    second.TakeReference({0, 0, 400, 300});
    second.Fit({0, 0, 400, 300});
    first.Fit({0, 0, 800, 600});
    EXPECT_LT(second.CharHeight(), first.CharHeight()) << "the second window is half the first's size";
}

// Nominal 14 and 12 on a half-size client give screen heights of about 7 and 6. A print scale of 3
// multiplies the nominal heights instead: the axis font measures 38 to 42 around 3 x 14, and the
// text font at least 32 against 3 x 12 = 36.
TEST(GraphFonts, APrintScaleEnlargesBothFamiliesWhateverTheClientAndZeroGivesThemBack)
{
    TestApp();
    GraphFonts fonts("", Height(14), "", Height(12), nullptr);
    const GraphRect client{0, 0, 400, 300};
    fonts.TakeReference({0, 0, 800, 600});
    fonts.Fit(client);
    // Kept so the check after leaving the print scale can demand the exact screen fonts back, not
    // merely close ones.
    const QFont screenAxis = fonts.Axis(), screenText = fonts.Text();
    const int screenCharW = fonts.CharWidth();

    fonts.SetPrintScale(3, client);
    EXPECT_EQ(fonts.PrintScale(), 3);
    EXPECT_GE(CellHeight(fonts.Axis()), 38) << "about three times the nominal 14, not the scaled 7";
    EXPECT_LE(CellHeight(fonts.Axis()), 42);
    EXPECT_GE(CellHeight(fonts.Text()), 32);
    EXPECT_GT(fonts.CharWidth(), 2 * screenCharW);

    fonts.SetPrintScale(-1, client);
    EXPECT_EQ(fonts.PrintScale(), 0) << "a scale at or under 0 is the screen";
    EXPECT_EQ(fonts.Axis(), screenAxis);
    EXPECT_EQ(fonts.Text(), screenText);
    EXPECT_EQ(fonts.CharWidth(), screenCharW);
}

// An empty face name falls back to Arial. SetScaling returns the setting it replaced: turning it
// off from the initial on gives true, and turning it back on gives false.
TEST(GraphFonts, NewFacesAndScalingAnswerWhatTheyReplaced)
{
    TestApp();
    GraphFonts fonts("", Height(14), "", Height(14), nullptr);
    EXPECT_EQ(fonts.Axis().family(), "Arial") << "an empty face";
    FontDescription bold = Height(14);
    bold.weight = 700;
    fonts.SetAxis("DejaVu Sans", bold, {});
    // The text setter gets an empty face, so it keeps Arial, while the axis font takes the new
    // face and the bold weight.
    fonts.SetText("", Height(14), {});
    EXPECT_EQ(fonts.Axis().family(), "DejaVu Sans");
    EXPECT_TRUE(fonts.Axis().bold());
    EXPECT_EQ(fonts.Text().family(), "Arial");
    EXPECT_TRUE(fonts.SetScaling(false, false, {})) << "scaling starts on";
    EXPECT_FALSE(fonts.Scaling());
    EXPECT_FALSE(fonts.SetScaling(true, true, {}));
}

namespace {

// A window half the size of its fonts' reference, whose plot counts the layouts the font
// settings mark stale.
struct Fonted {
    // An 800 x 600 reference against a 400 x 300 window makes any family set through the settings
    // come out at about half its nominal height.
    Fonted()
    {
        fonts.TakeReference({0, 0, 800, 600});
        window.resize(400, 300);
        // Counts a notification only when the layout bit is among the stale parts, then clears all
        // of them, so each later notification is judged by the parts it marks alone. The lambda
        // captures this, so a copy's listener would still point at the original.
        plot.SetInvalidationListener([this] {
            if (plot.Stale() & staleParts::layout) ++repaints;
            plot.ClearStale(plot.Stale());
        });
    }

    GraphFonts fonts{"", Height(20), "", Height(14), nullptr};
    QWidget window;
    // Built on the window, which must therefore be declared before it.
    GraphScrollBars bars{window, {}, {}};
    PlotState plot;
    int repaints = 0;
    // Declared last because it is built from the fonts, the scroll bars and the plot, which must
    // exist first.
    GraphFontSettings settings{fonts, bars, plot};
};

}  // namespace

// Each case sets a family at nominal 28. Against the half-size client that comes to about 14,
// measured from 11 to 14. The plot sees exactly one layout invalidation when the repaint flag is
// set and none otherwise.
TEST(GraphFontSettings, AFamilyIsMadeForTheWindowsClientAndRepaintsOnlyWhenAsked)
{
    TestApp();
    const struct {
        const char* name;
        // Member pointers pick the setter under test and the getter of the family it should
        // change, so all four cases share one body.
        void (GraphFontSettings::*set)(const std::string&, const FontDescription&, bool);
        const QFont& (GraphFonts::*font)() const;
        bool repaint;
    } cases[] = {
        {"text font, repainting", &GraphFontSettings::SetTextFont, &GraphFonts::Text, true},
        {"text font alone", &GraphFontSettings::SetTextFont, &GraphFonts::Text, false},
        {"axis font, repainting", &GraphFontSettings::SetAxisFont, &GraphFonts::Axis, true},
        {"axis font alone", &GraphFontSettings::SetAxisFont, &GraphFonts::Axis, false},
    };
    for (const auto& c : cases) {
        Fonted f;
        (f.settings.*c.set)("Liberation Serif", Height(28), c.repaint);
        const QFont& font = (f.fonts.*c.font)();
        EXPECT_EQ(font.family(), "Liberation Serif") << c.name;
        EXPECT_LE(CellHeight(font), 14) << c.name << ": scaled to the half-size client";
        EXPECT_GE(CellHeight(font), 11) << c.name;
        EXPECT_EQ(f.repaints, c.repaint ? 1 : 0) << c.name;
    }
}

TEST(GraphFontSettings, ScalingAndThePrintScaleRemakeTheFamiliesWithoutARepaint)
{
    TestApp();
    Fonted f;
    // Fitting to the scroll bars' client first leaves the text font scaled to about 7 before
    // scaling is turned off.
    f.fonts.Fit(f.bars.ClientRect());
    const int scaled = CellHeight(f.fonts.Text());

    EXPECT_TRUE(f.settings.SetScaleFonts(false, true)) << "scaling was on";
    const int nominal = CellHeight(f.fonts.Text());
    EXPECT_GT(nominal, scaled + 4) << "off: the nominal 14, not the client's 7";

    // Print scale 2 doubles the nominal 14 to about 28, more than eight pixels above it.
    f.settings.SetPrintScale(2);
    EXPECT_GT(CellHeight(f.fonts.Text()), nominal + 8) << "twice the nominal height";
    f.settings.SetPrintScale(0);
    EXPECT_EQ(CellHeight(f.fonts.Text()), nominal);
    // Neither the scaling switch nor either print scale marked the layout stale.
    EXPECT_EQ(f.repaints, 0);
}
