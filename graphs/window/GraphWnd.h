#pragma once
// Level 1 of the graph window: series in numbered slots with their Y axes, the style
// record, fonts and X extent; layout, axes, legend, grid and series drawing into a backing
// image; zoom and scrolling. The mouse modes are a controller's, which the window hands its
// events; the text commands are a class of their own; how values are shown, who hears the
// window's events and who carries out its text commands are handed in. Levels 2 and 3 override
// the few virtual operations that vary what the window does.
#include <QImage>
#include <QWidget>
#include <memory>
#include <string>

#include "graphs/window/interaction/GraphPointerTarget.h"
#include "graphs/window/interaction/GraphZoom.h"
#include "graphs/window/plot/GraphType.h"
#include "graphs/window/plot/RedrawReason.h"
#include "graphs/window/raster/GraphFont.h"

class CFontScaleReference;
class CGraphDC;
class CGraphInteraction;
class CWordTable;
class GraphAnnotations;
class GraphFontSettings;
class GraphFonts;
class GraphScrollBars;
class GraphSlots;
class PlotState;
class QPainter;
class TextCommands;
struct GraphStyle;
struct PlotOptions;
struct PlotScene;
struct SeriesSettings;

// What a graph window is built with.
struct GraphWndSetup {
    int xAxisMode = 0;
    bool gridLines = true;
    bool textAnnotations = true;
    bool snapToSamples = true;
    bool cursorLine = true;
    std::string axisFace;  // empty: "Arial"
    FontDescription axisFont;
    std::string textFace;
    FontDescription textFont;
    bool yRangeIncludesZero = false;
    bool shadeStatusRuns = false;
    int graphType = graphLine;
    bool alignZoom = false;
    // Shared with the other windows of the main frame; null: the window's own first client
    // rectangle.
    CFontScaleReference* fontReference = nullptr;
    // The day names under a table-date axis and in the pop-up; null: none shown.
    const CWordTable* words = nullptr;
};

class CGraphWnd : public QWidget, public IGraphPointerTarget {
    Q_OBJECT

public:
    explicit CGraphWnd(const GraphWndSetup& setup = {}, QWidget* parent = nullptr);
    ~CGraphWnd() override;

    // ---- what the data and pane windows vary ----
    // Releases the active series; returns its slot, -1 in an empty window.
    virtual int RemoveActiveSeries();
    virtual int SetActiveSeries(int slot);
    // Full ranges of every shown axis and the full X extent, then ZoomFull.
    virtual void RescaleAxes();

    // ---- what the window tells and asks of its owner ----
    // Who hears the pointer, paints and reloads (not owned); null: nobody.
    void SetEvents(IGraphWndEvents* events);
    // Who carries out the text commands (not owned); null: the window deletes texts itself and
    // offers no Add or Edit.
    void SetTextCommandHandler(ITextCommandHandler* handler) { textCommands_ = handler; }
    IGraphWndEvents& Events() const override { return *events_; }
    ITextCommandHandler* TextCommandHandler() const override { return textCommands_; }
    // Delete of the text last hit: the handler's, or here without asking.
    void OnDeleteText() override;

    // ---- drawing and texts ----
    void DrawGraph(const GraphRect& paintRect);
    // The texts the plot writes: X labels, dates, day names and legend texts.
    PlotTexts Labels() const override;

    // ---- how values are shown ----
    // The presentation the window's values go through (not owned); a window starts with the
    // plain one.
    void SetSeriesPresentation(const ISeriesPresentation& presentation) { presentation_ = &presentation; }
    const ISeriesPresentation& Presentation() const override { return *presentation_; }

    // ---- zoom, scrolling, mouse ----
    GraphZoom& Zoom() override;
    void EraseCursorLine() override;
    // The mouse modes, the mode cursors and the pop-up menu.
    CGraphInteraction& Interaction();
    const CGraphInteraction& Interaction() const;
    void SetGraphType(int type) override;
    const GraphScrollBars& ScrollBars() const;

    // ---- text annotations and line labels ----
    // Adding and deleting texts, and drawing them again.
    GraphAnnotations& Annotations();
    // The active series' texts and line labels under a point, and what the last hit found.
    TextCommands& Texts();
    const TextCommands& Texts() const;

    // ---- pop-up menu ----
    // Brings a series of the Graph Select menu to the front.
    void OnSelectGraphCommand(int slot) override;

    // ---- data files ----
    // The settings reloads take.
    void SetSeriesSettings(const SeriesSettings& settings);
    const SeriesSettings& GetSeriesSettings() const;
    // Reloads the series whose watched files grew; a zoomed window moves on by the new
    // samples. Nothing while a dialog, a menu or a drag is open.
    void PollDataFiles();
    // Reads the slot's channel files again into a new series that keeps what the files do not
    // hold (texts, lines, markers, meter readings, titles, unit); a failed read keeps the old.
    void ReloadSeries(int slot);

    // ---- slots and series ----
    // Adding series, resetting axes, the shown count and the X axis mode; what only reads or
    // sets the slots is the plot state's (Plot()).
    GraphSlots& Slots();

    // ---- style record ----
    GraphStyle& Style();
    const GraphStyle& Style() const;

    // ---- options ----
    PlotOptions& Options();
    const PlotOptions& Options() const;
    // Stores the options and repaints as much as their changes need.
    void ApplyOptions(bool cursorLine, bool grid, bool snap, bool yRangeIncludesZero, bool texts, bool shade,
                      bool align, bool layOut);
    void EnableDrawing(bool on);

    // ---- fonts ----
    const GraphFonts& Fonts() const;
    // The text and axis families, scaling and the print scale.
    GraphFontSettings& FontSettings();

    // ---- extent, layout, painting ----
    // What the window shows: slots, order, extent, modes, layout and the maps.
    const PlotState& Plot() const;
    PlotState& Plot();
    GraphRect ClientRect() const;
    // The picture, drawn first when a change left it out of date.
    const QImage& BackingImage();
    // How many times the whole client area was drawn into the backing image.
    int BackingDrawCount() const { return backingDraws_; }
    // Lays out the client area: legend, axes, ticks, plot and the scale of every axis.
    void LayoutGraph();
    // Takes the cursor line away and marks the picture stale for the reason (a partial redraw
    // when nothing else changed before the paint).
    void Redraw(int reason) override;
    // Paints the whole client area now: into the backing image, or through the painter.
    void RepaintNow(QPainter* painter = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // ---- what the pointer has the window draw ----
    void XorRect(const GraphRect& rect) override;
    void MoveCursorLine(int x) override;

    // The one invalidate, run on every change of the plot: stale ranges are rescaled and a
    // stale layout laid out at once (callers read them straight after), and the picture is
    // left to one paint, so a change of many steps draws once.
    void BringUpToDate();
    // Draws what the changes since the last paint left out of date: the whole picture, or
    // only the active series' texts over it.
    void BringImageUpToDate();
    PlotScene Scene();
    void PaintTexts(int slot, int depth);
    // Shows the bars as the plot state stands, laying the window out again when that changed
    // the client area.
    void UpdateScrollBars();
    void AfterScroll(int reason);

    // The window's parts: the plot state and what works on it (GraphWndParts.h).
    struct Parts;
    std::unique_ptr<Parts> parts_;

    const CWordTable* words_;
    bool drawingOn_ = true;
    bool created_ = false;
    bool bringingUpToDate_ = false;
    // What the paint under way redraws: all, or less after a scroll or a moved label.
    int redrawReason_ = redrawAll;

    IGraphWndEvents* events_;
    ITextCommandHandler* textCommands_ = nullptr;
    const ISeriesPresentation* presentation_;

    // Painting.
    QImage image_;
    int backingDraws_ = 0;
    CGraphDC* surface_ = nullptr;
    bool cursorPainted_ = false;
};
