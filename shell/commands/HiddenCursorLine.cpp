/*
 * Records whether the active window's cursor line was shown and hides it at construction. The
 * destructor restores that state on whichever window is active then, so the guard must outlive the
 * dialog or export.
 */
#include "shell/commands/HiddenCursorLine.h"

#include "datastore/settings/AppConfig.h"
#include "shell/commands/FrameServices.h"
#include "graphs/view/ChildView.h"

CHiddenCursorLine::CHiddenCursorLine(IFrameServices& frame, const CAppConfig& config) : frame_(frame)
{
    if (IChildView* view = frame_.GetActiveChildView()) {
        shown_ = view->IsCursorLineShown();
        view->ShowCursorLine(false);
    } else {
        shown_ = config.GetDisplaySettings().U8(DisplaySettings::kCursorLine) != 0;
    }
}

CHiddenCursorLine::~CHiddenCursorLine()
{
    if (IChildView* view = frame_.GetActiveChildView()) view->ShowCursorLine(shown_);
}
