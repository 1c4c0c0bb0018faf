#pragma once
// The Window menu: New Window, Close, Close All (after the user agrees), Cascade and the two
// tilings of the graph windows.
class AppContext;
class CCommandActions;
class IFrameServices;
class IWindowArea;

class CWindowCommands {
public:
    CWindowCommands(IFrameServices& frame, IWindowArea& windows, AppContext& context);

    void Register(CCommandActions& commands);

    void OnCloseWindow();
    void OnCloseAll();
    void OnCascade();
    void TileWindows(bool horizontal);

private:
    IFrameServices& frame_;
    IWindowArea& windows_;
    AppContext& context_;
};
