#pragma once
// The icon of a logger type in the main frame's icon list.
#include <cstdint>

// 67 for type 0xFF; otherwise by the icon code of the type's row in the logger type table
// (0 for a type without a row), in the first icon set or the second.
int GetTypeIconIndex(uint8_t loggerType, bool firstIconSet);
// The icon index of an icon code, in the first set or the second.
int IconIndexOfCode(int iconCode, bool firstIconSet);
