#pragma once
// The fonts of a graph window, made from a face name and a description as the display
// settings store them.
#include <QFont>
#include <cstdint>
#include <string>

#include "graphs/window/plot/GraphRect.h"

struct FontDescription {
    int32_t height = 14;  // > 0: the cell height in pixels; < 0: the character height
    int32_t weight = 0;   // 0 default, else 100 to 900
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
};

// The face ("Arial" when empty) at the largest pixel size whose line height is at most the
// cell height (a negative height: at most -height), drawn without antialiasing.
QFont MakeGraphFont(const std::string& face, const FontDescription& description, int height);

// The nominal height divided by the larger of reference width / client width and reference
// height / client height (1 for an empty dimension), rounded half away from zero; the
// nominal height when scaling is off.
int ScaledFontHeight(int nominal, const GraphRect& reference, int clientWidth, int clientHeight, bool scaling);
