#pragma once

// Why a window paints: everything, or after a scroll or a moved label, when the parts that
// cannot have changed are left as they are.
enum RedrawReason : int { redrawAll = 0, redrawHorizontalScroll = 1, redrawVerticalScroll = 2, redrawLabelMoved = 3 };
