// What CGraphWnd does for its texts: deleting the text last hit.
#include "graphs/window/GraphWnd.h"

void CGraphWnd::OnDeleteText()
{
    if (textCommands_)
        textCommands_->OnDeleteText();
    else
        annotations_.DeleteTextAnnotation(texts_.LastHitText(), true);
}

