// The text commands of CGraphWnd that repaint: adding, deleting and redrawing texts.
#include <algorithm>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphDC.h"
#include "graphs/window/GraphWnd.h"

int CGraphWnd::AddTextAnnotation(const std::string& text, int32_t time, float value, int colourIndex)
{
    if (texts_.Add(text, time, value, colourIndex) != 0) return 255;
    RedrawAnnotations();
    return 0;
}

bool CGraphWnd::DeleteTextAnnotation(int position, bool repaint)
{
    if (!texts_.Delete(position)) return false;
    if (repaint) {
        EraseCursorLine();
        redrawReason_ = redrawAll;
        RepaintNow();
    }
    return true;
}

void CGraphWnd::OnDeleteText()
{
    if (textCommands_)
        textCommands_->OnDeleteText();
    else
        DeleteTextAnnotation(texts_.LastHitText(), true);
}

void CGraphWnd::RedrawAnnotations()
{
    const int slot = plot_.ActiveSlot();
    if (surface_ || image_.isNull() || slot < 0 || !texts_.Shown() || plot_.IsSeriesMasked(slot)) return;
    int depth = -1;
    for (int entry = 0; entry < plot_.ShownCount(); ++entry) {
        int shownSlot;
        if (plot_.ShownEntry(entry, shownSlot) && !plot_.GetSeriesAxis(shownSlot)->masked) ++depth;
    }
    CGraphDC dc(image_, this, ClientRect());
    surface_ = &dc;
    const GraphRect& p3 = plot_.layout.plot3D;
    dc.SetClipRect({p3.left, p3.top, p3.right + 1, p3.bottom + 1});
    PlotPainter(Scene(), dc, ClientRect(), redrawReason_).DrawTexts(slot, std::max(depth, 0));
    surface_ = nullptr;
}
