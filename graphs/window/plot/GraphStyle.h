#pragma once
// The colours, pen styles and widths a graph window draws with; colours are palette
// indices. Each slot's own are in its SlotStyle, the rest are the window's.
#include <cstdint>

// How one slot's series is drawn.
struct SlotStyle {
    uint8_t colour = 3;
    int32_t penStyle = 0;
    int32_t penWidth = 1;

    // What a slot gets when it is made: colour 3, 5, 1, 6, 8, 4, 9, 12 by slot mod 8, a solid
    // pen of width 1.
    static SlotStyle ForNewSlot(int slot);
};

inline constexpr uint8_t kNewSlotColours[8] = {3, 5, 1, 6, 8, 4, 9, 12};

inline SlotStyle SlotStyle::ForNewSlot(int slot) { return {kNewSlotColours[slot % 8], 0, 1}; }

struct GraphStyle {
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
};
