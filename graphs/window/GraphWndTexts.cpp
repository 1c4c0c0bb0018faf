// What CGraphWnd does for its texts: deleting the text last hit.
#include "graphs/window/GraphWndParts.h"
#include "graphs/window/interaction/TextCommandHandler.h"

void CGraphWnd::OnDeleteText()
{
    if (textCommands_)
        textCommands_->OnDeleteText();
    else
        parts_->annotations.DeleteTextAnnotation(parts_->texts.LastHitText(), true);
}

