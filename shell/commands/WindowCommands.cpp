/*
 * Handles the Window menu on the MDI area: new window, closing the active window or all windows,
 * cascade, and tiling horizontally or vertically. Every handler defers to the window area or to
 * the active child frame's own close.
 */
#include "shell/commands/WindowCommands.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <vector>

#include "datastore/services/Prompts.h"
#include "datastore/words/WordTable.h"
#include "shell/app/AppContext.h"
#include "shell/commands/FrameServices.h"
#include "shell/commands/WindowArea.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/WindowTiling.h"

namespace {

constexpr int kWordCloseAllQuestion = 1033;
constexpr int kWordCloseAllCaption = 1032;

}  // namespace

CWindowCommands::CWindowCommands(IFrameServices& frame, IWindowArea& windows, AppContext& context) : frame_(frame), windows_(windows), context_(context) {}

void CWindowCommands::Register(CCommandActions& commands)
{
    commands.SetHandler(cmd::kNewWindow, [this] { windows_.OnFileNew(); });
    commands.SetHandler(cmd::kCloseWindow, [this] { OnCloseWindow(); });
    commands.SetHandler(cmd::kCloseAll, [this] { OnCloseAll(); });
    commands.SetHandler(cmd::kCascade, [this] { OnCascade(); });
    commands.SetHandler(cmd::kTileHorizontally, [this] { TileWindows(true); });
    commands.SetHandler(cmd::kTileVertically, [this] { TileWindows(false); });
}

void CWindowCommands::OnCloseWindow()
{
    if (CChildFrame* child = frame_.GetActiveChildFrame()) child->close();
}

// Without an active frame no question is asked. Cancelling the question leaves all windows open.
void CWindowCommands::OnCloseAll()
{
    const CWordTable& words = context_.Words();
    if (frame_.GetActiveChildFrame() &&
        context_.Prompts().OkCancel(words.GetText(kWordCloseAllQuestion), words.GetText(kWordCloseAllCaption)))
        windows_.CloseAllWindows();
}

void CWindowCommands::OnCascade() { windows_.MdiArea()->cascadeSubWindows(); }

// Only shown, non-minimized sub-windows take part, and the rects are computed from the viewport's
// rect for exactly that many windows. Each window is restored with showNormal before setGeometry,
// so a maximized window takes its tile instead of staying maximized. The loop indexes the rects by
// window, so TileRects must return one rect per window.
void CWindowCommands::TileWindows(bool horizontal)
{
    QMdiArea& area = *windows_.MdiArea();
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* window : area.subWindowList())
        if (!window->isMinimized() && !window->isHidden()) shown.push_back(window);
    const std::vector<QRect> rects = TileRects(area.viewport()->rect(), int(shown.size()), horizontal);
    for (size_t i = 0; i < shown.size(); ++i) {
        shown[i]->showNormal();
        shown[i]->setGeometry(rects[i]);
    }
}
