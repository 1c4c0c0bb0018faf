#pragma once
// The Graph Options commands of the main frame on the active graph window: the zoom modes and
// spans, the zoom regions with their dialog and pop-up, the graph types, removing graphs and
// stepping to the next one, the texts pinned to a series (entered from the menu, the text tool
// and the graph's pop-up, edited in a list) and the graph titles. The zoom and graph-type menu
// items, toolbar buttons and the graph window's own pop-up reach the same functions of the
// graph window. Texts need right (3,6), titles right (3,5), the data source's memo right (3,7).
#include <QPoint>
#include <cstdint>

#include "analysis/graphoptions/ZoomChoices.h"

#include "analysis/texts/TextLibrary.h"
#include "graphs/datawindow/GraphShell.h"

class AppContext;
class CCommandActions;
class CGraphWnd;
class IFrameServices;

class CGraphOptionsCommands : public IGraphShell {
public:
    // The text library is the program folder's "graphtxt.dat".
    CGraphOptionsCommands(IFrameServices& frame, AppContext& context);

    void Register(CCommandActions& commands);

    // Arm or disarm a zoom mode.
    void OnZoomTimeRegion();
    void OnZoomYRegion();
    void OnZoomXYRegion();
    void OnZoomOut();
    void OnZoomFull();
    // The toolbar buttons cancel the mode they show checked.
    void OnZoomXButton();
    void OnZoomYButton();
    void OnZoomXYButton();

    void OnShowLastDay();
    void OnShowLast7Days();
    void OnShowLast28Days();
    void OnShowLastWeek();
    void OnShowLastMonth();
    void OnZoomDayStarting() { ShowZoomDialog(zoomDayStarting); }
    void OnZoomWeekStarting() { ShowZoomDialog(zoomWeekStarting); }
    void OnZoomMonthStarting() { ShowZoomDialog(zoomMonthStarting); }
    void OnZoomUserDefined() { ShowZoomDialog(zoomUserDefined); }
    // The zoom dialog for the active graph window; a mode of -1 opens it on the last zoom type.
    void ShowZoomDialog(int mode);
    // The nine zoom regions in a pop-up menu at the cursor.
    void OnZoomRegionsMenu();
    void ShowZoomRegionsMenu(const QPoint& at);
    int LastZoomType() const { return lastZoomType_; }

    // The graph command (GraphCommand) of a graph-type item; an X-Y window takes only points
    // and line.
    void OnGraphTypeCommand(int graphCommand);

    void OnRemoveGraph();
    void OnRemoveGraphButton() { OnRemoveGraph(); }
    void OnRemoveAllGraphs();
    void OnNextGraph();
    // Copy Graph posts its copy message: the active view puts its graph on the clipboard once
    // the menu or key that asked has finished.
    void OnCopyGraph();

    void OnEnterText();
    void OnEditText();
    void OnTextTool();
    void OnGraphTitles();
    // The memo of the active series' site or function data set, with right (3,7).
    void OnDataSourceMemo();
    // Which graphs of the active window are drawn; OK repaints the window.
    void OnMaskGraphs();

    // The graph window's text requests. AddTextAt takes a time on the window's X axis.
    bool HandlesTextDialogs() const override { return true; }
    void AddTextAt(int32_t time, float value) override;
    void EditTextAnnotation(CGraphWnd& window, int position) override;
    void DeleteTextAnnotation(CGraphWnd& window, int position) override;

    const CTextLibrary& TextLibrary() const { return textLibrary_; }

private:
    bool MayEditTexts() const;
    // The active graph window when its active slot holds a series.
    CGraphWnd* ActiveSeriesWindow() const;
    void RefreshAfterDialog();
    void ZoomCommand(int graphCommand);
    void ZoomButton(int graphCommand, int checkedMode);

    IFrameServices& frame_;
    AppContext& context_;
    CTextLibrary textLibrary_;
    int lastZoomType_ = zoomLastDay;
};
