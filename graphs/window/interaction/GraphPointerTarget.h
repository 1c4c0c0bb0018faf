#pragma once
// What the pointer and the pop-up menu have a graph window itself do; the window implements it
// for its CGraphInteraction.
struct GraphRect;
class IGraphWndEvents;
class IGraphZoom;
class ISeriesPresentation;
class ITextCommandHandler;
class PlotTexts;

class IGraphPointerTarget {
public:
    virtual ~IGraphPointerTarget() = default;

    virtual void EraseCursorLine() = 0;
    // Drawn in XOR over the backing image, clipped to the plot; drawing it again removes it.
    virtual void XorRect(const GraphRect& rect) = 0;
    virtual void MoveCursorLine(int x) = 0;
    virtual IGraphZoom& Zoom() = 0;
    virtual void Redraw(int reason) = 0;
    virtual void SetGraphType(int type) = 0;
    virtual void OnSelectGraphCommand(int slot) = 0;
    virtual void OnDeleteText() = 0;
    // Who hears the pointer; who carries out the text commands (null: nobody offers Add or
    // Edit); how values are shown; the texts the plot writes.
    virtual IGraphWndEvents& Events() const = 0;
    virtual ITextCommandHandler* TextCommandHandler() const = 0;
    virtual const ISeriesPresentation& Presentation() const = 0;
    virtual PlotTexts Labels() const = 0;
};
