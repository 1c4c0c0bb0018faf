#pragma once
// What the command modules ask of the main window's area of graph windows: new windows, closing
// them, their arrangement and print preview, and the placement of data opened into them.
#include <QString>
#include <string>
#include <vector>

#include "shell/frame/ChildWindowType.h"
#include "shell/frame/CommandLineMode.h"

class CChildFrame;
class IGraphPlacement;
class QMdiArea;

class IWindowArea {
public:
    virtual ~IWindowArea() = default;

    // A new empty graph window; the windows are arranged except after the first.
    virtual CChildFrame* OnFileNew() = 0;
    // Closes every graph window through its own close, without the close question.
    virtual void CloseAllWindows() = 0;
    virtual QMdiArea* MdiArea() const = 0;
    virtual void EnterPrintPreview() = 0;
    virtual void LeavePrintPreview() = 0;
    // The title the next window of the type would get.
    virtual QString NextWindowTitle(ChildWindowType type) = 0;

    // Where freshly opened graphs go.
    virtual IGraphPlacement& Placement() = 0;
    // The loads of a start mode's arguments, as from the program's command line.
    virtual void RunCommandLine(CommandLineMode mode, const std::vector<std::string>& arguments) = 0;
};
