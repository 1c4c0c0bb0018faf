/*
 * Maps a logger type to an icon index. The type's row in the capability table gives an icon code,
 * and that code's row in kIconIndex gives the index for the first or second icon set.
 */
#include "analysis/dialogs/TypeIcons.h"

#include "datastore/channels/TypeCapabilityTable.h"

namespace {

// Per icon code 0 to 30: the index in the first set and in the second.
constexpr int kIconIndex[31][2] = {
    {5, 32},   {6, 33},   {7, 34},   {0, 35},   {1, 36},   {4, 37},   {2, 38},   {3, 39},
    {8, 40},   {9, 41},   {10, 42},  {11, 43},  {12, 44},  {13, 45},  {15, 46},  {14, 47},
    {16, 48},  {17, 49},  {76, 78},  {69, 70},  {71, 72},  {77, 79},  {107, 108}, {109, 110},
    {67, 67},  {134, 135}, {109, 110}, {144, 145}, {146, 147}, {23, 105}, {23, 105},
};

}  // namespace

int IconIndexOfCode(int iconCode, bool firstIconSet)
{
    // Codes outside 0-30 give index 0.
    if (iconCode < 0 || iconCode > 30) return 0;
    return kIconIndex[iconCode][firstIconSet ? 0 : 1];
}

int GetTypeIconIndex(uint8_t loggerType, bool firstIconSet)
{
    if (loggerType == 0xFF) return 67;
    const TypeCapabilities& row = FindTypeCapabilities(loggerType);
    // The found row is used only when its key equals the type; otherwise the result is 0.
    if (row.key != loggerType) return 0;
    return IconIndexOfCode(row.icon, firstIconSet);
}
