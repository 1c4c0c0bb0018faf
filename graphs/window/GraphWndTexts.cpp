// What CGraphWnd does for its texts: deleting the text last hit and drawing a series' texts
// over the backing image.
#include "graphs/window/GraphDC.h"
#include "graphs/window/GraphWnd.h"

void CGraphWnd::OnDeleteText()
{
    if (textCommands_)
        textCommands_->OnDeleteText();
    else
        annotations_.DeleteTextAnnotation(texts_.LastHitText(), true);
}

void CGraphWnd::PaintTexts(int slot, int depth)
{
    if (surface_ || image_.isNull()) return;
    CGraphDC dc(image_, this, ClientRect());
    surface_ = &dc;
    const GraphRect& p3 = plot_.layout.plot3D;
    dc.SetClipRect({p3.left, p3.top, p3.right + 1, p3.bottom + 1});
    PlotPainter(Scene(), dc, ClientRect(), redrawReason_).DrawTexts(slot, depth);
    surface_ = nullptr;
}
