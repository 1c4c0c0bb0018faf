/*
 * Drives the graph window's right-click popup menu with real mouse clicks and checks what its
 * items do: graph type and series selection, zoom modes, text commands and the value read-out.
 * RightClick queues a zero-delay timer before it sends the click. That timer runs from the event
 * loop while the menu is open, takes the active popup and passes it to a callback. Choose is one
 * such callback: it triggers an item by its text and closes the menu. MenuWnd is its own text
 * command handler and records add and edit calls together with the mouse mode at that moment.
 * Windows are filled with flat synthetic series built by MakeSeries.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/GraphPopupMenu.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/interaction/MouseModeController.h"
#include "graphs/window/interaction/TextCommandHandler.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"
#include "graphs/window/plot/SeriesAxis.h"

namespace {

// Start time, in seconds, of every series built here; the text annotation in the text test is
// placed at kStart plus 20 intervals, which is sample 20.
constexpr int32_t kStart = 1740787200 + 900;

// Builds 48 samples 900 s apart, so end is kStart + 43200, all set to one `level`, with a fixed
// range of 0 to 10. Window gives series i the level 1 + i, so the lines lie apart.
std::unique_ptr<CGraphSeries> MakeSeries(const std::string& name, float level)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = 48;
    v.interval = 900;
    v.start = kStart;
    v.end = kStart + 900 * 48;
    v.values.assign(48, level);
    v.minimum = 0;
    v.maximum = 10;
    v.name = name;
    return series;
}

// Records the menu's text commands and the mouse mode they run in.
class MenuWnd : public CGraphWnd, public ITextCommandHandler {
public:
    // Registering itself as the handler makes the menu's text items call the overrides below
    // instead of any dialog.
    MenuWnd() { SetTextCommandHandler(this); }
    bool HandlesTextDialogs() const override { return true; }
    void OnTextToolClick(int32_t, float) override {}
    // Delete is the only command that really acts: it removes the annotation the last click hit,
    // so the test can check that the list is empty afterwards.
    void OnDeleteText() override { Annotations().DeleteTextAnnotation(Texts().LastHitText(), true); }
    void OnAddText(int32_t time) override { calls.push_back({"add", time, Interaction().MouseModes().Mode()}); }
    void OnEditText() override { calls.push_back({"edit", 0, Interaction().MouseModes().Mode()}); }
    struct Call {
        std::string name;
        int32_t time;
        int mode;
    };
    std::vector<Call> calls;
};

// Searches depth first, submenus included, and returns the first action whose text matches
// exactly, or nullptr.
QAction* FindAction(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text) return action;
        if (QMenu* sub = action->menu())
            if (QAction* found = FindAction(*sub, text)) return found;
    }
    return nullptr;
}

// Right-clicks at a point and, once the menu is open, hands it to `inside`.
void RightClick(CGraphWnd& wnd, QPoint at, std::function<void(QMenu&)> inside)
{
    // The timer is queued before the click, so it fires while the menu is open. If the ASSERT
    // inside fails, it leaves only the lambda, `ran` stays false and EXPECT_TRUE reports it. A
    // menu still visible afterwards is closed so the click can return.
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ran = true;
        inside(*menu);
        if (menu->isVisible()) menu->close();
    });
    QTest::mouseClick(&wnd, Qt::RightButton, {}, at);
    EXPECT_TRUE(ran);
}

// Chooses the item as a click would: the action fires and the menu closes.
std::function<void(QMenu&)> Choose(const QString& text)
{
    // Checks that the item is enabled before triggering it, so choosing a greyed item fails the
    // test instead of silently doing nothing.
    return [text](QMenu& menu) {
        QAction* action = FindAction(menu, text);
        ASSERT_NE(action, nullptr) << text.toStdString();
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        menu.close();
    };
}

class GraphWndMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
    }

    // The window is exposed before any series is added. Series i is named "Series i+1" with level
    // 1 + i; the last series added ends up active, as the eight-series test asserts for slot 7.
    static std::unique_ptr<MenuWnd> Window(int series)
    {
        auto wnd = std::make_unique<MenuWnd>();
        wnd->resize(900, 500);
        wnd->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(wnd.get()));
        for (int i = 0; i < series; ++i) {
            int slot;
            wnd->Slots().AddSeries(MakeSeries("Series " + std::to_string(i + 1), 1 + i), slot);
        }
        wnd->RescaleAxes();
        return wnd;
    }

    // Maps fractions of the plot rectangle to pixels. For example, with a plot left of 60 and a
    // width of 700, fx 0.5 gives x 60 + 350 = 410.
    static QPoint PlotPoint(const CGraphWnd& wnd, double fx, double fy)
    {
        const GraphRect& p = wnd.Plot().layout.plot;
        return {p.left + int(fx * p.Width()), p.top + int(fy * p.Height())};
    }
};

}  // namespace

// Choosing a graph type must change the type and leave the active slot alone. The select item "7 -
// Series 7" then makes slot 6 active: its number is the slot plus one.
TEST_F(GraphWndMenuTest, WithEightSeriesTheIdsOfGraphSelectAndTheTypesNoLongerMeet)
{
    auto wnd = Window(8);
    ASSERT_EQ(wnd->Plot().ActiveSlot(), 7);
    // 3D Ribbon's id equalled Graph Select's id for slot 6.
    RightClick(*wnd, PlotPoint(*wnd, 0.5, 0.5), Choose("<3D Ribbon>"));
    EXPECT_EQ(wnd->Plot().GraphType(), graph3DRibbon);
    EXPECT_TRUE(wnd->Plot().Is3D());
    EXPECT_EQ(wnd->Plot().ActiveSlot(), 7);

    RightClick(*wnd, PlotPoint(*wnd, 0.5, 0.5), Choose("7 - Series 7"));
    EXPECT_EQ(wnd->Plot().ActiveSlot(), 6);
    EXPECT_EQ(wnd->Plot().GraphType(), graph3DRibbon);

    // The read-out items stand greyed: choosing them could bring nothing to the front.
    RightClick(*wnd, PlotPoint(*wnd, 0.5, 0.5), [](QMenu& menu) {
        QAction* cursor = FindAction(menu, "<Cursor Position>");
        ASSERT_NE(cursor, nullptr);
        ASSERT_NE(cursor->menu(), nullptr);
        ASSERT_FALSE(cursor->menu()->actions().isEmpty());
        for (QAction* item : cursor->menu()->actions()) EXPECT_FALSE(item->isEnabled());
    });
    // Opening the menu to look at the greyed read-out items must not change the active slot
    // either.
    EXPECT_EQ(wnd->Plot().ActiveSlot(), 6);
}

TEST_F(GraphWndMenuTest, ZoomAndTypeCommandsActAfterTheMenuHasClosed)
{
    auto wnd = Window(1);
    RightClick(*wnd, PlotPoint(*wnd, 0.5, 0.5), Choose("<Zoom X>"));
    EXPECT_EQ(wnd->Interaction().MouseModes().Mode(), mouseZoomXArmed);
    // Open again: Zoom X is checked. The right button itself ends the armed zoom, and the
    // command chosen arrives after that, so choosing Zoom X arms it once more.
    RightClick(*wnd, PlotPoint(*wnd, 0.5, 0.5), [](QMenu& menu) {
        QAction* zoomX = FindAction(menu, "<Zoom X>");
        EXPECT_TRUE(zoomX->isChecked());
        zoomX->trigger();
        menu.close();
    });
    EXPECT_EQ(wnd->Interaction().MouseModes().Mode(), mouseZoomXArmed);
    // Closing the menu without a choice leaves only the right button's effect, which ends the
    // armed zoom and returns to idle.
    RightClick(*wnd, PlotPoint(*wnd, 0.5, 0.5), [](QMenu& menu) { menu.close(); });
    EXPECT_EQ(wnd->Interaction().MouseModes().Mode(), mouseIdle);

    // Zoom and type commands are checked on one series; with one series Graph Select must be
    // offered but disabled.
    RightClick(*wnd, PlotPoint(*wnd, 0.5, 0.5), Choose("<Bar>"));
    EXPECT_EQ(wnd->Plot().GraphType(), graphBar);
    // Graph Select is greyed with one series.
    RightClick(*wnd, PlotPoint(*wnd, 0.5, 0.5), [](QMenu& menu) {
        EXPECT_FALSE(FindAction(menu, "<Graph Select>")->isEnabled());
    });
}

TEST_F(GraphWndMenuTest, TextCommandsRunInModeZeroWithTheClickTime)
{
    auto wnd = Window(1);
    const QPoint at = PlotPoint(*wnd, 0.3, 0.5);
    // The text tool is set beforehand, so the recorded mode shows that the command runs in idle
    // mode. The recorded time must equal TimeAtX at the click's x with its second argument true.
    wnd->Interaction().MouseModes().SetMode(mouseTextTool);
    RightClick(*wnd, at, Choose("<Add Text>"));
    ASSERT_EQ(wnd->calls.size(), 1u);
    EXPECT_EQ(wnd->calls[0].name, "add");
    EXPECT_EQ(wnd->calls[0].mode, mouseIdle);
    EXPECT_EQ(wnd->calls[0].time, wnd->Plot().TimeAtX(at.x(), true));

    // AddTextAnnotation returns index 0 for the first text on the active series. RepaintNow has to
    // run so TextRects holds the drawn rectangle, whose centre is then right-clicked for Edit and
    // Delete.
    ASSERT_EQ(wnd->Annotations().AddTextAnnotation("Note", kStart + 900 * 20, 5, -1), 0);
    wnd->RepaintNow();
    const GraphRect r = wnd->Texts().TextRects(0).at(0);
    const QPoint onText((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    RightClick(*wnd, onText, Choose("<Edit Text>"));
    EXPECT_EQ(wnd->calls.back().name, "edit");
    RightClick(*wnd, onText, Choose("<Delete Text>"));
    EXPECT_TRUE(wnd->Plot().GetSeriesValues(-1)->annotations.empty());
    // Off the text only Add Text is offered.
    RightClick(*wnd, PlotPoint(*wnd, 0.8, 0.1), [](QMenu& menu) {
        EXPECT_NE(FindAction(menu, "<Add Text>"), nullptr);
        EXPECT_EQ(FindAction(menu, "<Delete Text>"), nullptr);
    });
    // With the text menu off there is no Text submenu.
    wnd->Options().textMenu = false;
    RightClick(*wnd, PlotPoint(*wnd, 0.8, 0.1), [](QMenu& menu) { EXPECT_EQ(FindAction(menu, "<Text>"), nullptr); });
}

TEST_F(GraphWndMenuTest, WordTextsReplaceThePlaceholdersAndTheOpenMenuIsShown)
{
    auto wnd = Window(3);
    // The 21 words stand in for the bracketed placeholder texts. Each check looks for the plain
    // word and confirms that the bracketed form is gone.
    PopupTexts words = {"Zoom",  "Zoom X",  "Zoom Y",       "Zoom XY",        "Zoom Out", "Zoom Full",   "Graph Type",
                        "Points", "Line",   "Filled Line",  "3D Line",        "3D Ribbon", "Bar",        "3D Bar",
                        "Graph Select", "Cursor Position", "Text", "Add Text", "Edit Text", "Delete Text", "3D Filled Line"};
    wnd->Interaction().SetPopupTexts(words);
    // With three series and two shown, the select submenu lists 3 and 2 above a separator and 1
    // below it, as the expected list spells out.
    wnd->Slots().SetShownSeriesCount(2);
    RightClick(*wnd, PlotPoint(*wnd, 0.5, 0.5), [&](QMenu& menu) {
        EXPECT_NE(FindAction(menu, "Graph Type"), nullptr);
        EXPECT_EQ(FindAction(menu, "<Graph Type>"), nullptr);
        QMenu* select = FindAction(menu, "Graph Select")->menu();
        ASSERT_NE(select, nullptr);
        QStringList texts;
        for (QAction* a : select->actions()) texts << (a->isSeparator() ? "---" : a->text());
        EXPECT_EQ(texts, QStringList({"3 - Series 3", "2 - Series 2", "---", "1 - Series 1"}));
        // The submenu is popped up by hand next to its item, so a screenshot taken when
        // TARNEL_SCREENSHOTS is set shows both menus where they stand.
        menu.setActiveAction(FindAction(menu, "Graph Select"));
        select->popup(menu.mapToGlobal(menu.actionGeometry(FindAction(menu, "Graph Select")).topRight()));
        QTest::qWait(50);
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) {
            // The window with both menus where they stand on the screen.
            QImage shot = wnd->grab().toImage();
            QPainter painter(&shot);
            const QPoint origin = wnd->mapToGlobal(QPoint(0, 0));
            painter.drawPixmap(menu.pos() - origin, menu.grab());
            painter.drawPixmap(select->pos() - origin, select->grab());
            painter.end();
            shot.save(QString(shots) + "/graph-popup.png");
        }
        select->close();
    });
}

TEST_F(GraphWndMenuTest, TheValueReadOutIsTheSampleWithSnapAndThePointersValueWithout)
{
    auto wnd = Window(1);
    SeriesValues& v = *wnd->Plot().GetSeriesValues(-1);
    // Values rise by 0.125 per sample from 2.5. For example, t = start + 24 × 900 + 300 gives
    // index (t − start) / 900 = 24 by integer division, and the value 5.5.
    for (int i = 0; i < v.count; ++i) v.values[size_t(i)] = 2.5f + 0.125f * float(i);
    v.valueFormat = "%.3f";
    v.name = "Flow";
    wnd->RepaintNow();
    const QPoint at = PlotPoint(*wnd, 0.5, 0.2);
    const int32_t t = wnd->Plot().TimeAtX(at.x(), true);

    PopupMenuState s = wnd->Interaction().CollectPopupState(t, at.x(), at.y());
    const int index = int((t - v.start) / v.interval);
    EXPECT_TRUE(s.valueFound);
    // With snapping on, the read-out is the sample at that index, formatted with the series'
    // "%.3f".
    EXPECT_EQ(s.valueText, FormatNumber("%.3f", v.values[size_t(index)]));
    EXPECT_EQ(s.legendText, wnd->Labels().LegendText(wnd->Plot().ActiveSlot())) << "no units at this level";
    EXPECT_EQ(s.series, (std::vector<std::pair<int, std::string>>{{0, "Flow"}}));
    EXPECT_FALSE(s.timeText.empty());

    // With snapping off, the read-out is the value under the pointer: ValueAtY's result plus the
    // axis's visible minimum, as the expectation adds them.
    wnd->Options().SetSnapToSamples(false, wnd->Plot().xAxisMode);
    s = wnd->Interaction().CollectPopupState(wnd->Plot().TimeAtX(at.x(), false), at.x(), at.y());
    const SeriesAxis& axis = *wnd->Plot().GetSeriesAxis(-1);
    EXPECT_EQ(s.valueText, FormatNumber("%.3f", wnd->Plot().ValueAtY(at.y(), -1) + axis.visibleMinimum));
}
