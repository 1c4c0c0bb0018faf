#pragma once
// What a graph window holds; it decides the window's title and which commands apply.
#include <cstdint>

using ChildWindowType = int32_t;

enum : ChildWindowType {
    childEmpty = 0,
    childData = 1,
    childHighRate = 2,
    childPerformance = 3,
    childFrequency = 4,
    childBands = 5,
    childPipeTest = 6,
    childDailyOverlay = 7,
    childWeeklyOverlay = 8,
    childFourWeeklyOverlay = 9,
};

// The word of the type's window title.
constexpr int WindowTitleWord(ChildWindowType type) { return type >= 0 && type <= 9 ? 1257 + type : 1267; }
