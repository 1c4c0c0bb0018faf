#pragma once
// The Window menu: New Window, Close, Close All (after the user agrees), Cascade and the two
// tilings of the graph windows.
class AppContext;
class CCommandActions;
class CMainFrame;

class CWindowCommands {
public:
    CWindowCommands(CMainFrame& frame, AppContext& context);

    void Register(CCommandActions& commands);

    void OnCloseWindow();
    void OnCloseAll();
    void OnCascade();
    void TileWindows(bool horizontal);

private:
    CMainFrame& frame_;
    AppContext& context_;
};
