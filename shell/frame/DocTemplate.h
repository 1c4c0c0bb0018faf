#pragma once
// Makes a graph window: its document, child frame and view together.
#include <functional>
#include <memory>
#include <string>

class CChildFrame;
class IChildFrameHost;
class CTarnelDoc;
class IChildView;

struct WindowSettings {
    std::string unitsFolder;
    int unitsSystem = 0;
    bool statusBarShown = true;
};

class CTarnelDocTemplate {
public:
    using ViewFactory = std::function<std::unique_ptr<IChildView>(CTarnelDoc&, CChildFrame&)>;

    // The view the graph windows get; without one a window shows its status bar only.
    void SetViewFactory(ViewFactory factory) { viewFactory_ = std::move(factory); }
    // A new, empty graph window, not yet placed in the frame's window area.
    CChildFrame* CreateWindow(IChildFrameHost& host, const WindowSettings& settings) const;

private:
    ViewFactory viewFactory_;
};
