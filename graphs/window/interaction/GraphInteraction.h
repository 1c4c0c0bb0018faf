#pragma once
// Carries out, on a graph window, what its mouse-mode controller answers to the pointer and
// the right-button menu: bands and drag rectangles, the pointer's time and values told to the
// window's owner, the cursor line following the pointer, zooms to a band, texts and line labels
// grabbed and dropped, the mode cursors, and the pop-up menu built, shown and its chosen item
// run. What only the window can do it asks of the window through IGraphPointerTarget.
#include <QCursor>
#include <array>
#include <cstdint>

#include "graphs/window/interaction/GraphPointerTarget.h"
#include "graphs/window/interaction/GraphPopupMenu.h"
#include "graphs/window/interaction/MouseModeController.h"
#include "graphs/window/plot/GraphRect.h"

class PlotState;
class QWidget;
class TextCommands;
struct PlotOptions;

class CGraphInteraction {
public:
    // widget shows the cursors and owns the pop-up menu; the rest is the window's and outlives
    // this.
    CGraphInteraction(QWidget& widget, IGraphPointerTarget& window, const PlotState& plot, const PlotOptions& options,
                      TextCommands& texts);

    void LeftButtonDown(int x, int y);
    void LeftButtonUp(int x, int y);
    void MouseMove(int x, int y);
    void RightButtonDown(int x, int y);
    // Leaves a drag or an armed mode, taking a band or rectangle away.
    void Cancel();
    // The cursor of the mode in force.
    void RestoreCursor();

    const CMouseModeController& MouseModes() const { return mouse_; }
    CMouseModeController& MouseModes() { return mouse_; }
    // The cursors of the zoom modes and the text tool, in ModeCursor order; a window starts
    // with the cross and the four-headed arrow.
    void SetModeCursors(const std::array<QCursor, kModeCursorCount>& cursors) { modeCursors_ = cursors; }

    // Pop-up commands 15000 to 15004 and the graph types; false for other commands.
    bool OnZoomCommand(int command);
    bool OnGraphTypeCommand(int command);
    void SetPopupTexts(const PopupTexts& texts) { popupTexts_ = texts; }
    const PopupTexts& GetPopupTexts() const { return popupTexts_; }
    // The menu's state for a click at (x, y) whose time is t.
    PopupMenuState CollectPopupState(int32_t t, int x, int y);
    void RunPopupItem(const PopupItem& item);

private:
    MouseContext PointerContext() const;
    void Perform(const MouseActions& actions);
    void ReportPointer(int x, int y);
    void ZoomToBand(const GraphRect& band, bool keepY);
    void TextToolClick(int x, int y);
    // Builds the right-button menu, checked for the mode the click found, for the click's time
    // and runs it; the chosen item waits in the controller until the right-button handling is
    // over.
    void OpenPopupMenu(int x, int y, int mode);
    void ShowCursor(ModeCursor cursor);

    QWidget& widget_;
    IGraphPointerTarget& window_;
    const PlotState& plot_;
    const PlotOptions& options_;
    TextCommands& texts_;
    CMouseModeController mouse_;
    std::array<QCursor, kModeCursorCount> modeCursors_{Qt::CrossCursor, Qt::CrossCursor, Qt::CrossCursor,
                                                       Qt::CrossCursor, Qt::CrossCursor, Qt::CrossCursor,
                                                       Qt::SizeAllCursor};
    PopupTexts popupTexts_ = PlaceholderPopupTexts();
};
