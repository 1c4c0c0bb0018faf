#pragma once
// The Graph Options commands of the main frame: the texts pinned to a series (entered from
// the menu, the text tool and the graph's pop-up, edited in a list) and the graph titles.
// Texts need right (3,6), titles right (3,5).
#include <cstdint>

#include "analysis/texts/TextLibrary.h"
#include "graphs/datawindow/GraphShell.h"

class AppContext;
class CCommandActions;
class CGraphWnd;
class CMainFrame;

class CGraphOptionsCommands : public IGraphShell {
public:
    // The text library is the program folder's "graphtxt.dat".
    CGraphOptionsCommands(CMainFrame& frame, AppContext& context);

    void Register(CCommandActions& commands);

    void OnEnterText();
    void OnEditText();
    void OnTextTool();
    void OnGraphTitles();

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

    CMainFrame& frame_;
    AppContext& context_;
    CTextLibrary textLibrary_;
};
