/*
 * Drives CMouseModeController through FakeHost, a host that records every request instead of
 * drawing. The tests check modes, bands, drags and cursors from those records. Each test builds a
 * host, wraps it in a controller, sets a starting mode, and feeds presses, moves, releases and
 * right clicks. Results are read from the host's logs and from Mode(), EffectiveMode() and Drag().
 * XOR rectangles are checked by pairing, because drawing the same rectangle twice undoes it; any
 * rectangle left unpaired after a finished gesture would stay on the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "graphs/window/MouseModeController.h"

namespace {

// The plot runs from x 100 to 500 and from y 50 to 350, as left, top, right, bottom.
constexpr GraphRect kPlot{100, 50, 500, 350};

// A window as the controller sees it: a plot, perhaps a text and a label to grab, and a log of
// what the controller asked for.
class FakeHost : public IMouseModeHost {
public:
    GraphRect PlotRect() const override { return kPlot; }
    bool IsInteractive() override { return interactive; }
    bool HasSeries() const override { return hasSeries; }
    // A grab is offered only when the press falls inside its rectangle, so tests place presses on
    // or off a text or label just by their coordinates.
    std::optional<DragGrab> GrabText(int x, int y) override { return Grab(text, x, y); }
    std::optional<DragGrab> GrabLineLabel(int x, int y) override { return Grab(label, x, y); }
    // Requests that change the window are logged as text, so a test can compare both which were
    // made and their order.
    void EraseCursorLine() override { log.push_back("erase"); }
    // XORs are kept apart from the log so that ExpectEveryXorRemoved can pair them.
    void XorRect(const GraphRect& rect) override { xors.push_back(rect); }
    void ReportPointer(int x, int y) override { log.push_back("report " + Point(x, y)); }
    void MoveCursorLine(int x) override { log.push_back("line " + std::to_string(x)); }
    void ZoomToBand(const GraphRect& band, bool keepY) override { zooms.push_back({band, keepY}); }
    void TextToolClick(int x, int y) override { log.push_back("text tool " + Point(x, y)); }
    void SetLabelSide(bool otherSide) override { sides.push_back(otherSide); }
    void DropText(const GraphRect& rect) override { drops.push_back({"text", rect}); }
    void DropLabel(const GraphRect& rect) override { drops.push_back({"label", rect}); }
    void OpenPopupMenu(int x, int y) override { log.push_back("menu " + Point(x, y)); }
    void RunChosenPopupItem() override { log.push_back("run chosen"); }
    void ClickOutsidePlot(int x, int y) override { log.push_back("outside " + Point(x, y)); }
    void ShowCursor(ModeCursor cursor) override { cursors.push_back(cursor); }

    // When false, the controller must ignore the pointer entirely, as
    // EmptyOrInertWindowsIgnoreThePointer checks.
    bool interactive = true;
    bool hasSeries = true;
    // Both are empty unless a test puts something under the pointer; text and label are offered
    // through separate calls.
    std::optional<DragGrab> text;
    std::optional<DragGrab> label;

    std::vector<std::string> log;
    std::vector<GraphRect> xors;
    struct Zoom {
        GraphRect band;
        bool keepY;
    };
    std::vector<Zoom> zooms;
    std::vector<bool> sides;
    struct Drop {
        std::string what;
        GraphRect rect;
    };
    std::vector<Drop> drops;
    std::vector<ModeCursor> cursors;

private:
    static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    // A half-open hit test: left and top are inside, right and bottom are not, so with rect {200,
    // 100, 240, 116} the point (240, 108) misses.
    static std::optional<DragGrab> Grab(const std::optional<DragGrab>& grab, int x, int y)
    {
        if (!grab) return std::nullopt;
        const GraphRect& r = grab->rect;
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return std::nullopt;
        return grab;
    }
};

// Each XOR drawn must be drawn again: the window ends as it started.
void ExpectEveryXorRemoved(const std::vector<GraphRect>& xors)
{
    // Each rectangle toggles in and out of shown, as an XOR does on the window: drawn once it is
    // shown, drawn again it is gone; the order between different rectangles does not matter.
    std::vector<GraphRect> shown;
    for (const GraphRect& r : xors) {
        auto it = std::find(shown.begin(), shown.end(), r);
        if (it != shown.end())
            shown.erase(it);
        else
            shown.push_back(r);
    }
    EXPECT_TRUE(shown.empty()) << shown.size() << " rectangle(s) left on the window";
}

struct Step {
    enum Kind { press, move, release, right } kind;
    int x, y;
};

// Plays the steps in order through the controller's public handlers, so each case lists exactly
// what the user did.
void Feed(CMouseModeController& c, const std::vector<Step>& steps)
{
    for (const Step& s : steps) {
        switch (s.kind) {
        case Step::press: c.LeftButtonDown(s.x, s.y); break;
        case Step::move: c.MouseMove(s.x, s.y); break;
        case Step::release: c.LeftButtonUp(s.x, s.y); break;
        case Step::right: c.RightButtonDown(s.x, s.y); break;
        }
    }
}

}  // namespace

TEST(MouseModeController, ZoomDragsGiveTheirBands)
{
    struct Case {
        const char* name;
        int armed;
        std::vector<Step> steps;
        std::optional<GraphRect> zoom;  // none: nothing zoomed
        bool keepY;
        int modeAfter;
    };
    // The XY band is not normalised, so an up-left drag gives {300, 220, 200, 100}. An X band is
    // widened to the plot's top and bottom and keeps Y; a Y band is widened to its left and right.
    // A band of zero height (a click, or a drag along one row) or a release outside the plot (x
    // 600 > 500) zooms nothing and leaves the mode dragging. A click keeps its point as the anchor
    // for the next release. Moves outside the plot are ignored, so the band ends at the last
    // inside point (250, 150).
    const Case cases[] = {
        {"XY drag zooms to its corners", mouseZoomXYArmed,
         {{Step::press, 200, 100}, {Step::move, 260, 180}, {Step::move, 300, 220}, {Step::release, 300, 220}},
         GraphRect{200, 100, 300, 220}, false, mouseZoomXYArmed},
        {"XY drag up and left keeps the corners in drag order", mouseZoomXYArmed,
         {{Step::press, 300, 220}, {Step::move, 200, 100}, {Step::release, 200, 100}},
         GraphRect{300, 220, 200, 100}, false, mouseZoomXYArmed},
        {"X drag spans the plot's rows and keeps Y", mouseZoomXArmed,
         {{Step::press, 150, 300}, {Step::move, 400, 60}, {Step::release, 400, 60}},
         GraphRect{150, kPlot.top, 400, kPlot.bottom}, true, mouseZoomXArmed},
        {"Y drag spans the plot's columns", mouseZoomYArmed,
         {{Step::press, 450, 80}, {Step::move, 120, 300}, {Step::release, 120, 300}},
         GraphRect{kPlot.left, 80, kPlot.right, 300}, false, mouseZoomYArmed},
        {"a click without movement keeps dragging", mouseZoomXYArmed,
         {{Step::press, 200, 100}, {Step::release, 200, 100}}, std::nullopt, false, mouseZoomXYDragging},
        {"the next press and release after such a click zooms from the first point", mouseZoomXYArmed,
         {{Step::press, 200, 100}, {Step::release, 200, 100}, {Step::press, 320, 240}, {Step::move, 320, 240},
          {Step::release, 320, 240}},
         GraphRect{200, 100, 320, 240}, false, mouseZoomXYArmed},
        {"an XY drag along one row zooms nothing", mouseZoomXYArmed,
         {{Step::press, 200, 100}, {Step::move, 300, 100}, {Step::release, 300, 100}}, std::nullopt, false,
         mouseZoomXYDragging},
        {"a release outside the plot zooms nothing", mouseZoomXArmed,
         {{Step::press, 200, 100}, {Step::move, 300, 100}, {Step::release, 600, 100}}, std::nullopt, false,
         mouseZoomXDragging},
        {"moves outside the plot leave the band", mouseZoomXYArmed,
         {{Step::press, 200, 100}, {Step::move, 250, 150}, {Step::move, 700, 400}, {Step::release, 250, 150}},
         GraphRect{200, 100, 250, 150}, false, mouseZoomXYArmed},
        {"a time-range pick zooms nothing", mouseRangeArmed,
         {{Step::press, 200, 100}, {Step::move, 300, 100}, {Step::release, 300, 100}}, std::nullopt, false,
         mouseIdle},
        {"the right button drops the band", mouseZoomXYArmed,
         {{Step::press, 200, 100}, {Step::move, 300, 200}, {Step::right, 300, 200}}, std::nullopt, false,
         mouseZoomXYArmed},
        {"a press outside the plot starts nothing", mouseZoomXYArmed,
         {{Step::press, 50, 100}, {Step::move, 300, 200}, {Step::release, 300, 200}}, std::nullopt, false,
         mouseZoomXYArmed},
    };
    // A time-range pick ends idle with no zoom, the right button drops the band back to armed, and
    // a press left of the plot (x 50 < 100) never starts a band.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        CMouseModeController controller(host);
        // SetMode only arms the zoom; the first press starts the band.
        controller.SetMode(c.armed);
        Feed(controller, c.steps);
        // A zoom must be asked for exactly once, with the band's corners as dragged.
        if (c.zoom) {
            ASSERT_EQ(host.zooms.size(), 1u);
            EXPECT_EQ(host.zooms[0].band, *c.zoom);
            EXPECT_EQ(host.zooms[0].keepY, c.keepY);
        } else {
            EXPECT_TRUE(host.zooms.empty());
        }
        EXPECT_EQ(controller.Mode(), c.modeAfter);
        // A dragging mode still shows its band, so only finished gestures must have removed every
        // XOR.
        if (!IsDraggingMode(controller.Mode())) ExpectEveryXorRemoved(host.xors);
    }
}

TEST(MouseModeController, BandStartsAndFollowsByKind)
{
    struct Case {
        BandKind kind;
        GraphRect started, followed;
    };
    // X and range bands run one pixel past the plot's top and bottom (49 to 351), and a Y band one
    // pixel past its left and right (99 to 501); Follow(260, 300) changes only what the kind
    // leaves free: x for X and range, y for Y, both for XY.
    const Case cases[] = {
        {BandKind::xy, {200, 100, 200, 100}, {200, 100, 260, 300}},
        {BandKind::x, {200, kPlot.top - 1, 200, kPlot.bottom + 1}, {200, kPlot.top - 1, 260, kPlot.bottom + 1}},
        {BandKind::range, {200, kPlot.top - 1, 200, kPlot.bottom + 1}, {200, kPlot.top - 1, 260, kPlot.bottom + 1}},
        {BandKind::y, {kPlot.left - 1, 100, kPlot.right + 1, 100}, {kPlot.left - 1, 100, kPlot.right + 1, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        CZoomBand band;
        band.Begin(c.kind, 200, 100, kPlot);
        EXPECT_EQ(band.Rect(), c.started);
        // Begin gives a zero-size rectangle, which counts as empty until Follow moves away from
        // the start.
        EXPECT_TRUE(band.IsEmpty());
        band.Follow(260, 300);
        EXPECT_EQ(band.Rect(), c.followed);
        EXPECT_FALSE(band.IsEmpty());
    }
}

TEST(MouseModeController, TextAndLabelDragsMoveTheirRectangles)
{
    // The text is 40 wide and 16 high; every press is at (210, 108), so the grab offsets are 10
    // across and 8 down.
    const GraphRect textRect{200, 100, 240, 116};
    struct Case {
        const char* name;
        DragGrab grab;
        bool textHit;  // else the label is what lies under the press
        int startMode;
        std::vector<Step> moves;
        GraphRect dropped;
        // The SetLabelSide arguments in call order; empty when the label never crosses its line.
        std::vector<bool> sides;
    };
    // A move to (300, 200) puts a free text's top left at (290, 192), the pointer minus the
    // offsets. A limit label keeps its y and follows x; a move above its top (to y 90) gives {250,
    // 86, 290, 102} and calls SetLabelSide(true). A marker label keeps its x and follows y; a move
    // left of its left edge (to x 190) makes it end at 200 and start 40 to the left.
    const Case cases[] = {
        {"a text follows the pointer at its grab offsets", {DragKind::text, textRect}, true, mouseIdle,
         {{Step::move, 250, 150}, {Step::move, 300, 200}}, {290, 192, 330, 208}, {}},
        {"a text locked across moves up and down only", {DragKind::text, textRect, true, false}, true, mouseIdle,
         {{Step::move, 300, 200}}, {200, 192, 240, 208}, {}},
        {"a text locked up and down moves across only", {DragKind::text, textRect, false, true}, true, mouseIdle,
         {{Step::move, 300, 200}}, {290, 100, 330, 116}, {}},
        {"a text is grabbed in the text tool too", {DragKind::text, textRect}, true, mouseTextTool,
         {{Step::move, 220, 120}}, {210, 112, 250, 128}, {}},
        {"a limit label moves along its line", {DragKind::limitLabel, textRect}, false, mouseIdle,
         {{Step::move, 260, 110}}, {250, 100, 290, 116}, {}},
        {"a limit label crosses above its line by its height", {DragKind::limitLabel, textRect}, false, mouseIdle,
         {{Step::move, 260, 90}}, {250, 86, 290, 102}, {true}},
        {"and back below it", {DragKind::limitLabel, textRect}, false, mouseIdle,
         {{Step::move, 210, 90}, {Step::move, 210, 130}}, {200, 100, 240, 116}, {true, false}},
        {"a label above its line crosses below", {DragKind::limitLabel, textRect, false, false, true}, false,
         mouseIdle, {{Step::move, 210, 120}}, {200, 114, 240, 130}, {false}},
        {"a marker label moves along its line", {DragKind::markerLabel, textRect}, false, mouseIdle,
         {{Step::move, 215, 150}}, {200, 142, 240, 158}, {}},
        {"a marker label crosses left of its line by its width", {DragKind::markerLabel, textRect}, false,
         mouseIdle, {{Step::move, 190, 108}}, {160, 100, 200, 116}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        (c.textHit ? host.text : host.label) = c.grab;
        CMouseModeController controller(host);
        controller.SetMode(c.startMode);
        // The press falls inside the grabbed rectangle, at offsets (10, 8) from its top left.
        controller.LeftButtonDown(210, 108);
        // Here the grab wins over idle and the text tool;
        // ArmedZoomWinsOverTextsAndLabelsOnlyInIdle covers when it does not.
        ASSERT_EQ(controller.Mode(), c.textHit ? mouseTextDragging : mouseLabelDragging);
        ASSERT_FALSE(host.xors.empty());
        EXPECT_EQ(host.xors.back(), c.grab.rect) << "the grabbed rectangle is shown at once";
        Feed(controller, c.moves);
        // Read before the release, so this is the rectangle the last move gave.
        EXPECT_EQ(controller.Drag().Rect(), c.dropped);
        // Released where the last move left the pointer; every case has at least one move, so
        // back() is valid.
        controller.LeftButtonUp(c.moves.back().x, c.moves.back().y);
        ASSERT_EQ(host.drops.size(), 1u);
        EXPECT_EQ(host.drops[0].what, c.textHit ? "text" : "label");
        EXPECT_EQ(host.drops[0].rect, c.dropped);
        EXPECT_EQ(host.sides, c.sides);
        EXPECT_EQ(controller.Mode(), mouseIdle);
        ExpectEveryXorRemoved(host.xors);
    }
}

TEST(MouseModeController, ArmedZoomWinsOverTextsAndLabelsOnlyInIdle)
{
    FakeHost host;
    host.text = DragGrab{DragKind::text, {200, 100, 240, 116}};
    CMouseModeController controller(host);
    controller.SetMode(mouseZoomXYArmed);
    controller.LeftButtonDown(210, 108);
    EXPECT_EQ(controller.Mode(), mouseZoomXYDragging) << "an armed zoom drags a band over a text";

    FakeHost labelled;
    labelled.label = DragGrab{DragKind::limitLabel, {200, 100, 240, 116}};
    // In the text tool a limit label under the press is not grabbed; the press and release go to
    // the text tool, and the release also ends the tool.
    CMouseModeController textTool(labelled);
    textTool.SetMode(mouseTextTool);
    textTool.LeftButtonDown(210, 108);
    EXPECT_EQ(textTool.Mode(), mouseTextTool) << "labels move only from no mode";
    textTool.LeftButtonUp(210, 108);
    EXPECT_EQ(labelled.log.back(), "text tool 210,108");
    EXPECT_EQ(textTool.Mode(), mouseIdle);
}

TEST(MouseModeController, ZoomStaysArmedUntilCancelled)
{
    FakeHost host;
    CMouseModeController controller(host);
    // ToggleZoom takes the armed and dragging modes of one zoom kind; from idle it arms that kind.
    controller.ToggleZoom(mouseZoomXArmed, mouseZoomXDragging);
    EXPECT_EQ(controller.Mode(), mouseZoomXArmed);
    Feed(controller, {{Step::press, 200, 100}, {Step::move, 300, 100}, {Step::release, 300, 100}});
    // After a finished drag the zoom stays armed, ready for the next band.
    EXPECT_EQ(controller.Mode(), mouseZoomXArmed);
    EXPECT_EQ(host.cursors.back(), ModeCursor::zoomXArmed);

    // A right click in the armed mode opens the menu and leaves the mode, then re-arms it.
    controller.RightButtonDown(250, 200);
    EXPECT_EQ(controller.Mode(), mouseZoomXArmed);
    // The last four log entries, in order: the read-out and cursor line for the click point come
    // before the menu opens and its chosen item runs.
    const std::vector<std::string> tail(host.log.end() - 4, host.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"report 250,200", "line 250", "menu 250,200", "run chosen"}));

    // Idle presses re-arm it, the effective mode tells it while idle.
    controller.SetMode(mouseIdle);
    // The mode is idle, yet EffectiveMode still gives the remembered zoom, so the next press drags
    // at once.
    EXPECT_EQ(controller.EffectiveMode(), mouseZoomXArmed);
    controller.LeftButtonDown(200, 100);
    EXPECT_EQ(controller.Mode(), mouseZoomXDragging);

    // Toggling the zoom already in use cancels even a running drag, and the band it drew must be
    // XORed away.
    controller.ToggleZoom(mouseZoomXArmed, mouseZoomXDragging);
    EXPECT_EQ(controller.Mode(), mouseIdle) << "the same command cancels the drag";
    EXPECT_EQ(controller.EffectiveMode(), mouseIdle);
    ExpectEveryXorRemoved(host.xors);
    // From idle this arms the Y zoom; the XY toggle that follows replaces it rather than
    // cancelling it.
    controller.ToggleZoom(mouseZoomYArmed, mouseZoomYDragging);
    controller.ToggleZoom(mouseZoomXYArmed, mouseZoomXYDragging);
    EXPECT_EQ(controller.Mode(), mouseZoomXYArmed) << "another zoom switches";
}

TEST(MouseModeController, EmptyOrInertWindowsIgnoreThePointer)
{
    FakeHost empty;
    empty.hasSeries = false;
    CMouseModeController c(empty);
    c.MouseMove(200, 100);
    EXPECT_TRUE(empty.log.empty()) << "no read-out without a series";
    // An armed zoom is set here but must not survive the press and right click that follow.
    c.SetMode(mouseZoomXYArmed);
    c.LeftButtonDown(200, 100);
    c.RightButtonDown(220, 120);
    EXPECT_EQ(c.Mode(), mouseIdle) << "an empty window forgets a remembered zoom";

    FakeHost inert;
    // Not interactive: the press, release and move all log nothing, even the release at (10, 10)
    // outside the plot, which an interactive window reports as a click outside.
    inert.interactive = false;
    CMouseModeController d(inert);
    d.SetMode(mouseZoomXYArmed);
    d.LeftButtonDown(200, 100);
    EXPECT_EQ(d.Mode(), mouseIdle);
    d.LeftButtonUp(10, 10);
    d.MouseMove(200, 100);
    EXPECT_TRUE(inert.log.empty());
}

TEST(MouseModeController, PointerOverThePlotShowsTheModesCursorAndMovesTheCursorLine)
{
    struct Case {
        int mode;
        ModeCursor cursor;
    };
    // The range pick shows a cross, idle shows the arrow, and every other mode has a cursor of its
    // own name.
    const Case cases[] = {
        {mouseIdle, ModeCursor::arrow},          {mouseZoomXYArmed, ModeCursor::zoomXYArmed},
        {mouseZoomXArmed, ModeCursor::zoomXArmed}, {mouseZoomYArmed, ModeCursor::zoomYArmed},
        {mouseTextTool, ModeCursor::textTool},   {mouseRangeArmed, ModeCursor::cross},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        FakeHost host;
        CMouseModeController controller(host);
        controller.SetMode(c.mode);
        // Inside the plot, each move logs the read-out first and then the cursor line at the same
        // x.
        controller.MouseMove(300, 200);
        ASSERT_FALSE(host.cursors.empty());
        EXPECT_EQ(host.cursors.back(), c.cursor);
        EXPECT_EQ(host.log, (std::vector<std::string>{"report 300,200", "line 300"}));
        // One pixel past the right edge counts as outside.
        controller.MouseMove(kPlot.right + 1, 200);
        EXPECT_EQ(host.cursors.back(), ModeCursor::arrow) << "outside the plot";
    }
    FakeHost host;
    CMouseModeController controller(host);
    // The bottom-left corner itself, (100, 350), counts as inside, so both log entries appear,
    // although FakeHost's own grab test treats right and bottom as outside.
    controller.MouseMove(kPlot.left, kPlot.bottom);
    EXPECT_EQ(host.log.size(), 2u) << "the plot's edges are inside";
    // One pixel left of the plot, so the release is reported as a click outside, with its point.
    controller.LeftButtonUp(kPlot.left - 1, 200);
    EXPECT_EQ(host.log.back(), "outside 99,200");
}
