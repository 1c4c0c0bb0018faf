#pragma once
// The colours, pen styles and widths a graph window draws with; colours are palette
// indices.
#include <cstdint>
#include <vector>

struct GraphStyle {
    std::vector<uint8_t> colour;    // per slot
    std::vector<int32_t> penStyle;  // per slot
    std::vector<int32_t> penWidth;  // per slot
    uint8_t limitLineColour = 0;
    uint8_t plotBackgroundColour = 15;
    uint8_t gridColour = 7;
    uint8_t axisColour = 0;
    int32_t limitLinePenStyle = 0;
    int32_t limitLinePenWidth = 1;
    int32_t gridPenStyle = 0;
    int32_t gridPenWidth = 1;
    int32_t activeOverrideOn = 0;
    int32_t activePenStyle = 0;
    int32_t activePenWidth = 1;
    int32_t secondOverrideOn = 0;
    int32_t secondPenStyle = 0;
    int32_t secondPenWidth = 1;

    // Grows the per-slot entries to n; new slot i gets colour 3, 5, 1, 6, 8, 4, 9, 12 by
    // i mod 8, solid pen, width 1.
    void Grow(int n);
};

inline void GraphStyle::Grow(int n)
{
    static constexpr uint8_t kSlotColours[8] = {3, 5, 1, 6, 8, 4, 9, 12};
    for (int i = int(colour.size()); i < n; ++i) {
        colour.push_back(kSlotColours[i % 8]);
        penStyle.push_back(0);
        penWidth.push_back(1);
    }
}
