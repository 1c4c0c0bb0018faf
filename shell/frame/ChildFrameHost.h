#pragma once
// What a graph window asks of the main window that holds it: its number and title under its
// type, whether print preview holds the windows, and that it closed.
#include <QString>

#include "shell/frame/ChildWindowType.h"

class CChildFrame;

class IChildFrameHost {
public:
    virtual ~IChildFrameHost() = default;

    virtual int RegisterOpenWindow(CChildFrame* child, ChildWindowType type) = 0;
    virtual void ReleaseOpenWindow(ChildWindowType type, int number) = 0;
    virtual QString GetOpenWindowTitle(ChildWindowType type, int number) const = 0;
    virtual bool IsInPrintPreview() const = 0;
    // A graph window accepted its close.
    virtual void ChildClosed() = 0;
};
