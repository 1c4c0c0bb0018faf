#pragma once
// The logger types with their icon codes and the capability masks of their ten slots.
#include <array>
#include <cstdint>

struct TypeCapabilities {
    using Masks = std::array<uint16_t, 10>;
    uint8_t key;    // logger type code
    uint8_t icon;   // icon code of the type
    Masks first;    // masks that accept a preferred slot
    Masks second;   // masks searched for a slot
};

constexpr int kTypeCapabilityRows = 68;
extern const std::array<TypeCapabilities, kTypeCapabilityRows> TypeCapabilityTable;

// The capability bit of a mode: 0 → 0x2 (0x8 with the extra flag), 2 → 0x4, 3 → 0x10,
// 4 → 0x20, 5 → 0x40, 6 → 0x80, 7 → 0x100, any other → 0x1.
uint16_t CapabilityBitOfMode(int mode, bool extraFlag);

// The last row of the type, or the first row (the default, key 255) when there is none.
const TypeCapabilities& FindTypeCapabilities(uint8_t loggerType);

// The preferred slot when its first-set mask holds the mode's bit; else the last slot whose
// second-set mask holds it; else the preferred slot as it came. A preferred slot outside
// 0-9 counts as none (-1). The mode's bit is written to `mask` when given.
int ChooseCapableSlot(int8_t preferredSlot, uint16_t* mask, uint8_t loggerType, int mode, bool extraFlag);
