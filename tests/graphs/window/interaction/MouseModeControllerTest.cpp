/*
 * Drives the mouse-mode state machine through a fake window that performs each returned action by
 * recording it. Each pointer event goes in with a context made of the plot rectangle, whether the
 * window is interactive and whether it holds a series. Each call returns a list of actions,
 * replayed in order: strings go into a log, and rectangles, zoom bands, label sides, drops,
 * cursors and menu modes into their own lists. The tests build a fresh controller and window for
 * each case. They cover zoom bands by mode, band shapes, text and label drags, armed modes that
 * stay armed, cursor choice and the popup item handoff. Every XOR rectangle drawn must be drawn
 * again once a drag is over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "graphs/window/interaction/MouseModeController.h"

namespace {

// Left 100, top 50, right 500, bottom 350. Several cases below use points just outside these
// edges.
constexpr GraphRect kPlot{100, 50, 500, 350};

// A window as the controller sees it: a plot, perhaps a text and a label under the pointer,
// and a log of what the controller had it do.
class FakeWindow {
public:
    // The controller is held by reference, so it must outlive the window.
    explicit FakeWindow(CMouseModeController& controller) : c_(controller) {}

    // Works out which of the text and the label lie under the press and passes both, leaving the
    // choice between them to the controller.
    void Press(int x, int y)
    {
        PressTargets targets;
        targets.text = Under(text, x, y);
        targets.label = Under(label, x, y);
        Take(c_.LeftButtonDown(x, y, Context(), targets));
    }
    void Move(int x, int y) { Take(c_.MouseMove(x, y, Context())); }
    void Release(int x, int y) { Take(c_.LeftButtonUp(x, y, Context())); }
    void Right(int x, int y) { Take(c_.RightButtonDown(x, y, Context())); }
    void Cancel() { Take(c_.Cancel()); }
    void Toggle(int armed, int dragging) { Take(c_.ToggleZoom(armed, dragging)); }

    // These two flags feed every later context, so changing them between calls changes what the
    // next event sees.
    bool interactive = true;
    bool hasSeries = true;
    std::optional<DragGrab> text;
    std::optional<DragGrab> label;

    // Records, in order, every action that has no list of its own.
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
    std::vector<int> menuModes;

private:
    MouseContext Context() const { return {kPlot, interactive, hasSeries}; }

    // A half-open hit test: left and top are inside, right and bottom are not. For the rectangle
    // 200 .. 240, x 239 hits and x 240 misses. A hit returns a copy of the grab.
    static std::optional<DragGrab> Under(const std::optional<DragGrab>& grab, int x, int y)
    {
        if (!grab) return std::nullopt;
        const GraphRect& r = grab->rect;
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return std::nullopt;
        return grab;
    }
    static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    // Replays the actions in the order the controller gave them, so the log keeps their order. A
    // zoom band's flag is recorded as keep-Y and a side change's flag as the new side.
    void Take(const MouseActions& actions)
    {
        for (const MouseAction& a : actions) {
            switch (a.kind) {
            case MouseAction::eraseCursorLine: log.push_back("erase"); break;
            case MouseAction::xorRect: xors.push_back(a.rect); break;
            case MouseAction::reportPointer: log.push_back("report " + Point(a.x, a.y)); break;
            case MouseAction::moveCursorLine: log.push_back("line " + std::to_string(a.x)); break;
            case MouseAction::zoomToBand: zooms.push_back({a.rect, a.flag}); break;
            case MouseAction::textToolClick: log.push_back("text tool " + Point(a.x, a.y)); break;
            case MouseAction::grabText: log.push_back("grab text " + Point(a.x, a.y)); break;
            case MouseAction::grabLineLabel: log.push_back("grab label " + Point(a.x, a.y)); break;
            case MouseAction::setLabelSide: sides.push_back(a.flag); break;
            case MouseAction::dropText: drops.push_back({"text", a.rect}); break;
            case MouseAction::dropLabel: drops.push_back({"label", a.rect}); break;
            case MouseAction::openPopupMenu:
                log.push_back("menu " + Point(a.x, a.y));
                menuModes.push_back(a.mode);
                break;
            case MouseAction::runChosenPopupItem: log.push_back("run chosen"); break;
            case MouseAction::clickOutsidePlot: log.push_back("outside " + Point(a.x, a.y)); break;
            case MouseAction::showCursor: cursors.push_back(a.cursor); break;
            }
        }
    }

    CMouseModeController& c_;
};

// Each XOR drawn must be drawn again: the window ends as it started.
void ExpectEveryXorRemoved(const std::vector<GraphRect>& xors)
{
    // Each rectangle acts as a toggle: a second draw removes it, so anything seen an odd number of
    // times stays. For example, drawing A, B, A leaves B, and the check fails.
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

// Maps each step onto the matching pointer call, in the order the steps are listed.
void Feed(FakeWindow& w, const std::vector<Step>& steps)
{
    for (const Step& s : steps) {
        switch (s.kind) {
        case Step::press: w.Press(s.x, s.y); break;
        case Step::move: w.Move(s.x, s.y); break;
        case Step::release: w.Release(s.x, s.y); break;
        case Step::right: w.Right(s.x, s.y); break;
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
    // Bands keep the press corner first and the release corner second, without ordering them
    // (second case). X bands span the plot's rows and Y bands its columns. A release at x 600,
    // past the right edge of 500, zooms nothing, and so does a press at x 50, left of 100. A move
    // outside the plot leaves the band at its last inside point. An XY band one row high zooms
    // nothing and stays in dragging mode.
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMouseModeController controller;
        FakeWindow window(controller);
        controller.SetMode(c.armed);
        Feed(window, c.steps);
        if (c.zoom) {
            ASSERT_EQ(window.zooms.size(), 1u);
            EXPECT_EQ(window.zooms[0].band, *c.zoom);
            EXPECT_EQ(window.zooms[0].keepY, c.keepY);
        } else {
            EXPECT_TRUE(window.zooms.empty());
        }
        EXPECT_EQ(controller.Mode(), c.modeAfter);
        // Only checked once the drag has ended: a drag still in progress keeps its band drawn.
        if (!IsDraggingMode(controller.Mode())) ExpectEveryXorRemoved(window.xors);
    }
}

TEST(MouseModeController, BandStartsAndFollowsByKind)
{
    struct Case {
        BandKind kind;
        GraphRect started, followed;
    };
    // Beginning at 200, 100, an XY band is a single point. X and range bands run from one row
    // above the plot to one row below it (49 .. 351). A Y band runs from one column left of the
    // plot to one column right of it (99 .. 501). Following to 260, 300 moves only the free edge:
    // X and range bands take the 260, the Y band takes the 300, and the XY band takes both.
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
        // A band just begun has no size until it is followed.
        EXPECT_TRUE(band.IsEmpty());
        band.Follow(260, 300);
        EXPECT_EQ(band.Rect(), c.followed);
        EXPECT_FALSE(band.IsEmpty());
    }
}

TEST(MouseModeController, TextAndLabelDragsMoveTheirRectangles)
{
    // Width 40, height 16. The press at 210, 108 grabs it 10 across and 8 down from its corner. In
    // the first case, the move to 300, 200 then places the corner at 290, 192.
    const GraphRect textRect{200, 100, 240, 116};
    struct Case {
        const char* name;
        DragGrab grab;
        bool textHit;  // else the label is what lies under the press
        int startMode;
        std::vector<Step> moves;
        GraphRect dropped;
        std::vector<bool> sides;
    };
    // As the case names give them, a grab's first flag locks movement across and its second locks
    // movement up and down. For a limit label the third flag starts it above its line. Limit
    // labels keep their row and marker labels keep their column until they cross their line. A
    // marker label moved to x 190 lands with its left edge at 160, its full width of 40 left of
    // 200. Each crossing adds one entry to the recorded sides.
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
        CMouseModeController controller;
        FakeWindow window(controller);
        (c.textHit ? window.text : window.label) = c.grab;
        controller.SetMode(c.startMode);
        window.Press(210, 108);
        // The drag modes are checked before any move, since the rest of the case relies on the
        // drag having started.
        ASSERT_EQ(controller.Mode(), c.textHit ? mouseTextDragging : mouseLabelDragging);
        EXPECT_EQ(window.log.front(), c.textHit ? "grab text 210,108" : "grab label 210,108")
            << "what is dragged becomes the one last hit";
        ASSERT_FALSE(window.xors.empty());
        // The grabbed rectangle must already be XOR-drawn before any move.
        EXPECT_EQ(window.xors.back(), c.grab.rect) << "the grabbed rectangle is shown at once";
        Feed(window, c.moves);
        // Read before the release, since the release ends the drag.
        EXPECT_EQ(controller.Drag().Rect(), c.dropped);
        // Releases where the last move ended, so the drop lands at the expected rectangle.
        window.Release(c.moves.back().x, c.moves.back().y);
        ASSERT_EQ(window.drops.size(), 1u);
        EXPECT_EQ(window.drops[0].what, c.textHit ? "text" : "label");
        EXPECT_EQ(window.drops[0].rect, c.dropped);
        EXPECT_EQ(window.sides, c.sides);
        EXPECT_EQ(controller.Mode(), mouseIdle);
        ExpectEveryXorRemoved(window.xors);
    }
}

TEST(MouseModeController, ArmedZoomWinsOverTextsAndLabelsOnlyInIdle)
{
    CMouseModeController zoom;
    FakeWindow window(zoom);
    window.text = DragGrab{DragKind::text, {200, 100, 240, 116}};
    // In an armed zoom mode, a press over a text starts a band rather than grabbing the text.
    zoom.SetMode(mouseZoomXYArmed);
    window.Press(210, 108);
    EXPECT_EQ(zoom.Mode(), mouseZoomXYDragging) << "an armed zoom drags a band over a text";

    CMouseModeController textTool;
    FakeWindow labelled(textTool);
    labelled.label = DragGrab{DragKind::limitLabel, {200, 100, 240, 116}};
    // In the text tool a press over a label starts no drag, and the release then runs the text
    // tool at that point and returns to idle.
    textTool.SetMode(mouseTextTool);
    labelled.Press(210, 108);
    EXPECT_EQ(textTool.Mode(), mouseTextTool) << "labels move only from no mode";
    labelled.Release(210, 108);
    EXPECT_EQ(labelled.log.back(), "text tool 210,108");
    EXPECT_EQ(textTool.Mode(), mouseIdle);
}

TEST(MouseModeController, ZoomStaysArmedUntilCancelled)
{
    CMouseModeController controller;
    FakeWindow window(controller);
    // Toggle takes the armed and dragging modes of one zoom. From idle it arms that zoom, and a
    // finished drag comes back to the same armed mode with its cursor.
    window.Toggle(mouseZoomXArmed, mouseZoomXDragging);
    EXPECT_EQ(controller.Mode(), mouseZoomXArmed);
    Feed(window, {{Step::press, 200, 100}, {Step::move, 300, 100}, {Step::release, 300, 100}});
    EXPECT_EQ(controller.Mode(), mouseZoomXArmed);
    EXPECT_EQ(window.cursors.back(), ModeCursor::zoomXArmed);

    // A right click in the armed mode opens the menu checked for that mode, leaves the mode
    // before the chosen item runs, then re-arms it.
    window.Right(250, 200);
    EXPECT_EQ(controller.Mode(), mouseZoomXArmed);
    // Takes the last four log entries, which assumes the log holds at least four by now.
    const std::vector<std::string> tail(window.log.end() - 4, window.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"report 250,200", "line 250", "menu 250,200", "run chosen"}));
    EXPECT_EQ(window.menuModes, (std::vector<int>{mouseZoomXArmed}));

    // Idle presses re-arm it, the effective mode tells it while idle.
    controller.SetMode(mouseIdle);
    EXPECT_EQ(controller.EffectiveMode(), mouseZoomXArmed);
    window.Press(200, 100);
    EXPECT_EQ(controller.Mode(), mouseZoomXDragging);

    // Toggling while that zoom is dragging cancels to idle, forgets the remembered zoom and
    // removes the band it drew.
    window.Toggle(mouseZoomXArmed, mouseZoomXDragging);
    EXPECT_EQ(controller.Mode(), mouseIdle) << "the same command cancels the drag";
    EXPECT_EQ(controller.EffectiveMode(), mouseIdle);
    ExpectEveryXorRemoved(window.xors);
    // The Y toggle arms Y, and the XY toggle then replaces it.
    window.Toggle(mouseZoomYArmed, mouseZoomYDragging);
    window.Toggle(mouseZoomXYArmed, mouseZoomXYDragging);
    EXPECT_EQ(controller.Mode(), mouseZoomXYArmed) << "another zoom switches";
}

TEST(MouseModeController, EmptyOrInertWindowsIgnoreThePointer)
{
    CMouseModeController c;
    FakeWindow empty(c);
    empty.hasSeries = false;
    // Without a series a move produces no read-out, and a press or right click in an armed mode
    // only drops the mode to idle.
    empty.Move(200, 100);
    EXPECT_TRUE(empty.log.empty()) << "no read-out without a series";
    c.SetMode(mouseZoomXYArmed);
    empty.Press(200, 100);
    empty.Right(220, 120);
    EXPECT_EQ(c.Mode(), mouseIdle) << "an empty window forgets a remembered zoom";

    CMouseModeController d;
    FakeWindow inert(d);
    inert.interactive = false;
    // In a window that takes no input an armed press also falls to idle, and later releases and
    // moves log nothing.
    d.SetMode(mouseZoomXYArmed);
    inert.Press(200, 100);
    EXPECT_EQ(d.Mode(), mouseIdle);
    inert.Release(10, 10);
    inert.Move(200, 100);
    EXPECT_TRUE(inert.log.empty());
}

TEST(MouseModeController, PointerOverThePlotShowsTheModesCursorAndMovesTheCursorLine)
{
    struct Case {
        int mode;
        ModeCursor cursor;
    };
    const Case cases[] = {
        {mouseIdle, ModeCursor::arrow},            {mouseZoomXYArmed, ModeCursor::zoomXYArmed},
        {mouseZoomXArmed, ModeCursor::zoomXArmed}, {mouseZoomYArmed, ModeCursor::zoomYArmed},
        {mouseTextTool, ModeCursor::textTool},     {mouseRangeArmed, ModeCursor::cross},
    };
    // Over the plot each mode shows its own cursor, and a move reports the point and moves the
    // cursor line there. One column past the right edge the cursor is always the arrow.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CMouseModeController controller;
        FakeWindow window(controller);
        controller.SetMode(c.mode);
        window.Move(300, 200);
        ASSERT_FALSE(window.cursors.empty());
        EXPECT_EQ(window.cursors.back(), c.cursor);
        EXPECT_EQ(window.log, (std::vector<std::string>{"report 300,200", "line 300"}));
        window.Move(kPlot.right + 1, 200);
        EXPECT_EQ(window.cursors.back(), ModeCursor::arrow) << "outside the plot";
    }
    CMouseModeController controller;
    FakeWindow window(controller);
    // The corner at 100, 350 still logs a report and a line move, so the controller counts the
    // plot's right and bottom edges as inside too, unlike the fake's hit test for texts and
    // labels.
    window.Move(kPlot.left, kPlot.bottom);
    EXPECT_EQ(window.log.size(), 2u) << "the plot's edges are inside";
    // One column left of the plot, the release is passed on as a click outside the plot.
    window.Release(kPlot.left - 1, 200);
    EXPECT_EQ(window.log.back(), "outside 99,200");
}

TEST(MouseModeController, ThePopupItemChosenWaitsForTheRightButtonHandlingAndRunsOnce)
{
    CMouseModeController c;
    EXPECT_FALSE(c.TakeChosenPopupItem().has_value());
    PopupItem stale;
    stale.action = PopupAction::deleteText;
    // An item chosen before the menu opens is dropped by BeginPopup.
    c.ChoosePopupItem(stale);
    c.BeginPopup(1234);
    EXPECT_EQ(c.PopupTime(), 1234);
    EXPECT_FALSE(c.TakeChosenPopupItem().has_value()) << "a new menu forgets what an earlier one chose";

    PopupItem add;
    add.action = PopupAction::addText;
    // An item chosen after BeginPopup is handed out once, and the time given to BeginPopup stays
    // readable afterwards.
    c.ChoosePopupItem(add);
    const std::optional<PopupItem> taken = c.TakeChosenPopupItem();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->action, PopupAction::addText);
    EXPECT_FALSE(c.TakeChosenPopupItem().has_value()) << "taken once";
    EXPECT_EQ(c.PopupTime(), 1234) << "the click's time stays for the chosen command";
}
