/*
 * Maps a logger type code to its icon and two sets of ten per-slot masks, and picks a slot able to
 * take a mode. CapabilityBitOfMode turns the mode into a single bit, and FindTypeCapabilities
 * finds the type's row, falling back to row 0. ChooseCapableSlot tests that bit first against the
 * preferred slot's first-set mask, then across the second-set masks. The table is constant, and
 * its 68 rows reuse a small number of shared mask sets.
 */
#include "datastore/channels/TypeCapabilityTable.h"

#include <cstddef>

namespace {

using M = TypeCapabilities::Masks;

// The two mask arrays of one row, shared by every type built from the same set.
struct MaskSet {
    M first;
    M second;
};

constexpr MaskSet kDefault{{0, 0, 0, 0x4, 0x3b, 0, 0, 0, 0, 0}, {0, 0, 0, 0x4, 0x3b, 0, 0, 0, 0, 0}};
constexpr MaskSet kA{{0x21, 0x21, 0x23, 0x25, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0x2, 0x4, 0x21, 0, 0, 0, 0, 0}};
constexpr MaskSet kB{{0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0, 0x21, 0, 0, 0, 0, 0}};
constexpr MaskSet kC{{0, 0, 0, 0, 0, 0, 0, 0, 0x100, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0x100, 0}};
constexpr MaskSet kD{{0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21}, {0, 0x21, 0, 0, 0, 0, 0, 0, 0, 0}};
constexpr MaskSet kE{{0x2b, 0x29, 0x2b, 0x2d, 0x2b, 0x29, 0x21, 0x21, 0x21, 0x21}, {0x2, 0, 0, 0x4, 0x29, 0, 0, 0, 0, 0}};
constexpr MaskSet kF{{0x2b, 0x29, 0x2b, 0x2d, 0x2b, 0x29, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0x2, 0x4, 0x29, 0, 0, 0, 0, 0}};
constexpr MaskSet kG{{0x23, 0x21, 0x23, 0x25, 0x23, 0x21, 0x21, 0x21, 0x21, 0x21}, {0x2, 0, 0, 0x25, 0, 0, 0, 0, 0, 0}};
constexpr MaskSet kH{{0x23, 0x23, 0x23, 0x23, 0x23, 0x23, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0, 0x23, 0, 0, 0, 0, 0}};
constexpr MaskSet kI{{0x21, 0x21, 0x21, 0x21, 0x23, 0x21, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0, 0x23, 0, 0, 0, 0, 0}};
constexpr MaskSet kJ{{0x2b, 0x2b, 0x2b, 0x2f, 0x2b, 0x2b, 0x23, 0x21, 0x21, 0x21}, {0, 0, 0x2, 0x4, 0x8, 0x21, 0, 0, 0, 0}};
constexpr MaskSet kK{{0x2b, 0x2b, 0x2b, 0x2b, 0x2b, 0x2b, 0x23, 0x21, 0x21, 0x21}, {0, 0, 0x2, 0, 0x8, 0x21, 0, 0, 0, 0}};
constexpr MaskSet kL{{0x21, 0x21, 0x21, 0x21, 0x23, 0x23, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0, 0x2, 0x21, 0, 0, 0, 0}};
constexpr MaskSet kM{{0x21, 0x21, 0x21, 0x21, 0x23, 0x23, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0x2, 0x21, 0, 0, 0, 0, 0}};
constexpr MaskSet kN{{0x21, 0x21, 0x21, 0x21, 0x33, 0x33, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0, 0x12, 0x21, 0, 0, 0, 0}};
constexpr MaskSet kO{{0x21, 0x21, 0x23, 0x21, 0x33, 0x33, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0, 0x12, 0x21, 0, 0, 0, 0}};
constexpr MaskSet kP{{0x21, 0x21, 0x21, 0x21, 0x33, 0x33, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0, 0x33, 0, 0, 0, 0, 0}};
constexpr MaskSet kQ{{0xa1, 0xa1, 0xa1, 0xa1, 0xb3, 0xb3, 0xa1, 0xa1, 0xa1, 0xa1}, {0, 0, 0, 0, 0x12, 0xa1, 0, 0, 0, 0}};
constexpr MaskSet kR{{0xa1, 0xa1, 0xa1, 0xa1, 0xb3, 0xb3, 0xa1, 0xa1, 0xa1, 0xa1}, {0, 0, 0, 0, 0xb3, 0, 0, 0, 0, 0}};
constexpr MaskSet kS{{0x21, 0x21, 0x63, 0x21, 0x23, 0x23, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0x42, 0, 0, 0x21, 0, 0, 0, 0}};
constexpr MaskSet kT{{0, 0, 0, 0, 0x1, 0, 0x1, 0, 0x1, 0}, {0, 0, 0, 0, 0, 0, 0x1, 0, 0x1, 0}};
constexpr MaskSet kU{{0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0}};
constexpr MaskSet kV{{0, 0, 0, 0, 0x21, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0x21, 0, 0, 0, 0, 0}};
constexpr MaskSet kW{{0x23, 0x21, 0x21, 0x25, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21}, {0, 0x2, 0, 0x4, 0x23, 0, 0, 0, 0, 0}};
constexpr MaskSet kX{{0, 0, 0, 0x27, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0x27, 0, 0, 0, 0, 0, 0}};
constexpr MaskSet kY{{0x23, 0x23, 0x23, 0x23, 0x23, 0x23, 0x23, 0x23, 0x21, 0x21}, {0, 0, 0, 0, 0x23, 0, 0, 0, 0, 0}};
constexpr MaskSet kZ{{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, {0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0}};

// Builds one table row from a type code, its icon code and a shared mask set.
constexpr TypeCapabilities Row(uint8_t key, uint8_t icon, const MaskSet& m) { return {key, icon, m.first, m.second}; }

}  // namespace

// Row 0 must stay the key-255 default, because FindTypeCapabilities falls back to it for any type
// not in the table.
const std::array<TypeCapabilities, kTypeCapabilityRows> TypeCapabilityTable{{
    Row(255, 24, kDefault), Row(49, 0, kA),  Row(53, 0, kB),   Row(66, 0, kA),   Row(11, 0, kA),   Row(73, 30, kC),
    Row(8, 1, kB),          Row(7, 1, kB),   Row(9, 1, kB),    Row(4, 2, kD),    Row(5, 2, kD),    Row(6, 2, kD),
    Row(1, 3, kE),          Row(2, 3, kG),   Row(48, 3, kB),   Row(57, 3, kB),   Row(51, 4, kH),   Row(52, 4, kI),
    Row(56, 5, kJ),         Row(60, 19, kL), Row(63, 20, kN),  Row(65, 19, kO),  Row(12, 19, kQ),  Row(15, 19, kQ),
    Row(67, 23, kN),        Row(68, 25, kP), Row(13, 25, kR),  Row(14, 25, kR),  Row(72, 28, kP),  Row(69, 26, kN),
    Row(61, 5, kJ),         Row(62, 19, kM), Row(3, 6, kF),    Row(50, 7, kL),   Row(10, 7, kS),   Row(59, 9, kJ),
    Row(71, 5, kT),         Row(70, 27, kU), Row(58, 8, kK),   Row(77, 11, kV),  Row(75, 10, kV),  Row(79, 12, kJ),
    Row(83, 22, kN),        Row(81, 18, kJ), Row(82, 21, kL),  Row(84, 18, kQ),  Row(55, 13, kW),  Row(64, 13, kX),
    Row(146, 14, kB),       Row(144, 15, kB), Row(145, 16, kB), Row(147, 15, kB), Row(96, 17, kB),  Row(97, 17, kB),
    Row(98, 17, kB),        Row(99, 17, kB), Row(112, 17, kY), Row(113, 17, kY), Row(128, 17, kB), Row(160, 29, kZ),
    Row(161, 29, kZ),       Row(162, 29, kZ), Row(163, 29, kZ), Row(164, 29, kZ), Row(165, 29, kZ), Row(166, 29, kZ),
    Row(167, 29, kZ),       Row(168, 29, kZ),
}};

uint16_t CapabilityBitOfMode(int mode, bool extraFlag)
{
    switch (mode) {
    // Mode 0 is the only mode whose bit depends on the extra flag; mode 1, negative modes and
    // modes above 7 all fall to 0x1.
    case 0: return extraFlag ? 0x8 : 0x2;
    case 2: return 0x4;
    case 3: return 0x10;
    case 4: return 0x20;
    case 5: return 0x40;
    case 6: return 0x80;
    case 7: return 0x100;
    default: return 0x1;
    }
}

const TypeCapabilities& FindTypeCapabilities(uint8_t loggerType)
{
    const TypeCapabilities* found = &TypeCapabilityTable[0];
    // The scan does not stop at a match, so the last row with the key wins; an unknown type keeps
    // the initial pointer to row 0.
    for (const TypeCapabilities& row : TypeCapabilityTable)
        if (row.key == loggerType) found = &row;
    return *found;
}

int ChooseCapableSlot(int8_t preferredSlot, uint16_t* mask, uint8_t loggerType, int mode, bool extraFlag)
{
    const TypeCapabilities& row = FindTypeCapabilities(loggerType);
    const uint16_t bit = CapabilityBitOfMode(mode, extraFlag);
    if (mask) *mask = bit;
    // A slot outside 0-9 becomes -1 before any test, which keeps the index into first in range.
    const int preferred = preferredSlot >= 0 && preferredSlot < int(row.first.size()) ? preferredSlot : -1;
    if (preferred >= 0 && (row.first[std::size_t(preferred)] & bit)) return preferred;
    int chosen = preferred;
    // The loop does not stop at a hit, so the highest slot whose second-set mask holds the bit is
    // taken. For type 1 (kE) and mode 0 without the flag the bit is 0x2: preferred slot 0 passes
    // first[0] = 0x2b and is returned, while preferred slot 1 fails 0x29 and the search finds only
    // second[0] = 0x2, giving 0.
    for (std::size_t slot = 0; slot < row.second.size(); ++slot)
        if (row.second[slot] & bit) chosen = int(slot);
    // When no second-set mask holds the bit, the result is the range-checked preferred slot, which
    // can be -1.
    return chosen;
}
