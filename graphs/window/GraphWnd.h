#pragma once
// Level 1 of the graph window: series in numbered slots with their Y axes, the style
// record, fonts and X extent; layout, axes, legend, grid and series drawing into a backing
// image; zoom and scrolling. The mouse modes are a controller's, which the window hands its
// events; the text commands are a class of their own; how values are shown, who hears the
// window's events and who carries out its text commands are handed in. Levels 2 and 3 override
// the few virtual operations that vary what the window does.
#include <QFont>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphs/window/plot/GraphLayout.h"
#include "graphs/window/raster/FontScaleReference.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/interaction/GraphFontSettings.h"
#include "graphs/window/raster/GraphFonts.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/GraphPopupMenu.h"
#include "graphs/window/interaction/GraphScrollBars.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/GraphRect.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/interaction/GraphWndEvents.h"
#include "graphs/window/interaction/GraphZoom.h"
#include "graphs/window/plot/GraphType.h"
#include "graphs/window/items/LimitLines.h"
#include "graphs/window/interaction/MouseModeController.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/items/PlotPainter.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/plot/SeriesPresentation.h"
#include "graphs/window/interaction/TextCommandHandler.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/items/TimeMarkers.h"
#include "graphs/window/plot/ZoomMath.h"

class CGraphDC;
class CWordTable;
class QPainter;
struct SampleRange;
struct SeriesPen;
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
    void SetEvents(IGraphWndEvents* events) { events_ = events ? events : &noEvents_; }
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
    PlotTexts Labels() const override { return PlotTexts(plot_, options_.dateOrder, *presentation_, words_); }

    // ---- how values are shown ----
    // The presentation the window's values go through (not owned); a window starts with the
    // plain one.
    void SetSeriesPresentation(const ISeriesPresentation& presentation) { presentation_ = &presentation; }
    const ISeriesPresentation& Presentation() const override { return *presentation_; }

    // ---- zoom, scrolling, mouse ----
    GraphZoom& Zoom() override { return zoom_; }
    void EraseCursorLine() override;
    // The mouse modes, the mode cursors and the pop-up menu.
    CGraphInteraction& Interaction() { return interaction_; }
    const CGraphInteraction& Interaction() const { return interaction_; }
    void SetGraphType(int type) override;
    const GraphScrollBars& ScrollBars() const { return bars_; }

    // ---- text annotations and line labels ----
    // Adding and deleting texts, and drawing them again.
    GraphAnnotations& Annotations() { return annotations_; }
    // The active series' texts and line labels under a point, and what the last hit found.
    TextCommands& Texts() { return texts_; }
    const TextCommands& Texts() const { return texts_; }

    // ---- pop-up menu ----
    // Brings a series of the Graph Select menu to the front.
    void OnSelectGraphCommand(int slot) override;

    // ---- data files ----
    // The settings reloads take.
    void SetSeriesSettings(const SeriesSettings& settings);
    const SeriesSettings& GetSeriesSettings() const { return *seriesSettings_; }
    // Reloads the series whose watched files grew; a zoomed window moves on by the new
    // samples. Nothing while a dialog, a menu or a drag is open.
    void PollDataFiles();
    // Reads the slot's channel files again into a new series that keeps what the files do not
    // hold (texts, lines, markers, meter readings, titles, unit); a failed read keeps the old.
    void ReloadSeries(int slot);

    // ---- slots and series ----
    // Adding series, resetting axes, the shown count and the X axis mode; what only reads or
    // sets the slots is the plot state's (Plot()).
    GraphSlots& Slots() { return slots_; }

    // ---- style record ----
    GraphStyle& Style() { return style_; }
    const GraphStyle& Style() const { return style_; }

    // ---- options ----
    PlotOptions& Options() { return options_; }
    const PlotOptions& Options() const { return options_; }
    // Stores the options and repaints as much as their changes need.
    void ApplyOptions(bool cursorLine, bool grid, bool snap, bool yRangeIncludesZero, bool texts, bool shade,
                      bool align, bool layOut);
    void EnableDrawing(bool on);

    // ---- fonts ----
    const GraphFonts& Fonts() const { return fonts_; }
    // The text and axis families, scaling and the print scale.
    GraphFontSettings& FontSettings() { return fontSettings_; }

    // ---- extent, layout, painting ----
    // What the window shows: slots, order, extent, modes, layout and the maps.
    const PlotState& Plot() const { return plot_; }
    PlotState& Plot() { return plot_; }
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

    // Slots, order, extent, modes and layout.
    PlotState plot_;
    GraphStyle style_;

    PlotOptions options_;
    GraphFonts fonts_;
    const CWordTable* words_;
    bool drawingOn_ = true;
    bool created_ = false;
    bool bringingUpToDate_ = false;
    // What the paint under way redraws: all, or less after a scroll or a moved label.
    int redrawReason_ = redrawAll;

    // The active series' lines and markers, with where their labels were last drawn.
    LimitLines limitLines_;
    TimeMarkers timeMarkers_;
    TextCommands texts_;
    IGraphWndEvents noEvents_;
    IGraphWndEvents* events_ = &noEvents_;
    ITextCommandHandler* textCommands_ = nullptr;
    ISeriesPresentation plainPresentation_;
    const ISeriesPresentation* presentation_ = &plainPresentation_;

    std::unique_ptr<SeriesSettings> seriesSettings_;

    // Painting.
    QImage image_;
    int backingDraws_ = 0;
    CGraphDC* surface_ = nullptr;
    bool cursorPainted_ = false;

    GraphScrollBars bars_;
    GraphZoom zoom_;
    GraphSlots slots_;
    GraphAnnotations annotations_;
    GraphFontSettings fontSettings_;
    CGraphInteraction interaction_;
};
