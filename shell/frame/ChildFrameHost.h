#pragma once
// What a graph window asks of the main window that holds it: its number and title under its
// type, its words, whether print preview holds the windows, whether it may close, and that it
// closed.
#include <QString>

#include "shell/frame/ChildWindowType.h"

class CChildFrame;
class CWordTable;

class IChildFrameHost {
public:
    virtual ~IChildFrameHost() = default;

    virtual int RegisterOpenWindow(CChildFrame* child, ChildWindowType type) = 0;
    virtual void ReleaseOpenWindow(ChildWindowType type, int number) = 0;
    virtual QString GetOpenWindowTitle(ChildWindowType type, int number) const = 0;
    virtual bool IsInPrintPreview() const = 0;
    virtual const CWordTable& Words() const = 0;
    // Asks the user whether a window that shows data may close.
    virtual bool AskCloseGraphWindow() = 0;
    // A graph window accepted its close.
    virtual void ChildClosed() = 0;
};
