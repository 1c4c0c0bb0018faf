#pragma once
// What a pane graph window is built with, and the level-1 setup taken from the display
// settings.
#include <array>
#include <string>

#include "datastore/settings/DisplaySettings.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/interaction/GraphPopupMenu.h"

class CWordTable;

struct PaneSettings {
    DisplaySettings display;
    GraphOptions options;
    SeriesSettings series;
    int dateOrder = 3;

    PaneSettings();
};

// The font description of the display settings' font block at `block`.
FontDescription FontDescriptionOf(const DisplaySettings& display, size_t block);
// The face name of that font block.
std::string FontFaceOf(const DisplaySettings& display, size_t block);

// XAxisMode 0 and GraphType 0; grid lines, snapping, cursor line, Y range, shading and align
// zoom from their bytes; the second font for the axes, the first for texts.
GraphWndSetup PaneGraphSetup(const DisplaySettings& display);

// The words of the graph's pop-up menu texts, in the order the window keeps them.
constexpr std::array<int, kPopupTextCount> kPaneMenuWords = {678, 679, 680, 681, 682,  683,  684,  685,  686,  687, 688,
                                                             734, 689, 690, 691, 1247, 1374, 1375, 1376, 1377, 1443};
// Those words' texts.
PopupTexts PanePopupTexts(const CWordTable& words);
