/*
 * Makes a graph window: its document from the units settings, the child frame that owns it and,
 * when a factory is set, its view.
 */
#include "shell/frame/DocTemplate.h"

#include "shell/frame/ChildFrame.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/TarnelDoc.h"

CChildFrame* CTarnelDocTemplate::CreateWindow(IChildFrameHost& host, const WindowSettings& settings) const
{
    auto document = std::make_unique<CTarnelDoc>(settings.unitsFolder, settings.unitsSystem);
    auto* child = new CChildFrame(host, std::move(document), settings.statusBarShown);
    // The view is made after the frame, so the factory gets the document the frame now owns as
    // well as the frame itself.
    if (viewFactory_) child->SetView(viewFactory_(child->GetDocument(), *child));
    return child;
}
