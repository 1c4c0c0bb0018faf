/*
 * Checks the fixed type capability table and the two lookups that use it. Each table row holds a
 * key, an icon and two ten-slot mask sets. The test writes each mask set once, together with every
 * key that shares it, and then walks the table in order against the expected sequence of keys and
 * icons. FindTypeCapabilities returns a reference into the table and gives row 0 for any key it
 * lacks. ChooseCapableSlot uses that row to pick a slot whose mask holds the bit the mode selects,
 * and writes that bit out through an optional pointer.
 */
#include "datastore/channels/TypeCapabilityTable.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Masks = TypeCapabilities::Masks;

// One distinct pair of mask sets, first and second, and the keys whose rows carry that pair.
struct MaskRow {
    Masks first;
    Masks second;
    std::vector<int> keys;
};

// The mask sets as the layout lists them, each with the keys that carry it.
const std::vector<MaskRow>& ExpectedMasks()
{
    // Built once on the first call, so the map in the test can keep pointers into it for the whole
    // test.
    static const std::vector<MaskRow> rows = {
        {{0, 0, 0, 0x4, 0x3b, 0, 0, 0, 0, 0}, {0, 0, 0, 0x4, 0x3b, 0, 0, 0, 0, 0}, {255}},
        {{0x21, 0x21, 0x23, 0x25, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0x2, 0x4, 0x21, 0, 0, 0, 0, 0}, {49, 66, 11}},
        {{0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0, 0x21, 0, 0, 0, 0, 0},
         {53, 8, 7, 9, 48, 57, 146, 144, 145, 147, 96, 97, 98, 99, 128}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0x100, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0x100, 0}, {73}},
        {{0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21}, {0, 0x21, 0, 0, 0, 0, 0, 0, 0, 0}, {4, 5, 6}},
        {{0x2b, 0x29, 0x2b, 0x2d, 0x2b, 0x29, 0x21, 0x21, 0x21, 0x21}, {0x2, 0, 0, 0x4, 0x29, 0, 0, 0, 0, 0}, {1}},
        {{0x2b, 0x29, 0x2b, 0x2d, 0x2b, 0x29, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0x2, 0x4, 0x29, 0, 0, 0, 0, 0}, {3}},
        {{0x23, 0x21, 0x23, 0x25, 0x23, 0x21, 0x21, 0x21, 0x21, 0x21}, {0x2, 0, 0, 0x25, 0, 0, 0, 0, 0, 0}, {2}},
        {{0x23, 0x23, 0x23, 0x23, 0x23, 0x23, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0, 0x23, 0, 0, 0, 0, 0}, {51}},
        {{0x21, 0x21, 0x21, 0x21, 0x23, 0x21, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0, 0x23, 0, 0, 0, 0, 0}, {52}},
        {{0x2b, 0x2b, 0x2b, 0x2f, 0x2b, 0x2b, 0x23, 0x21, 0x21, 0x21}, {0, 0, 0x2, 0x4, 0x8, 0x21, 0, 0, 0, 0}, {56, 61, 59, 79, 81}},
        {{0x2b, 0x2b, 0x2b, 0x2b, 0x2b, 0x2b, 0x23, 0x21, 0x21, 0x21}, {0, 0, 0x2, 0, 0x8, 0x21, 0, 0, 0, 0}, {58}},
        {{0x21, 0x21, 0x21, 0x21, 0x23, 0x23, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0, 0x2, 0x21, 0, 0, 0, 0}, {60, 50, 82}},
        {{0x21, 0x21, 0x21, 0x21, 0x23, 0x23, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0x2, 0x21, 0, 0, 0, 0, 0}, {62}},
        {{0x21, 0x21, 0x21, 0x21, 0x33, 0x33, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0, 0x12, 0x21, 0, 0, 0, 0}, {63, 67, 69, 83}},
        {{0x21, 0x21, 0x23, 0x21, 0x33, 0x33, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0, 0x12, 0x21, 0, 0, 0, 0}, {65}},
        {{0x21, 0x21, 0x21, 0x21, 0x33, 0x33, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0, 0, 0x33, 0, 0, 0, 0, 0}, {68, 72}},
        {{0xa1, 0xa1, 0xa1, 0xa1, 0xb3, 0xb3, 0xa1, 0xa1, 0xa1, 0xa1}, {0, 0, 0, 0, 0x12, 0xa1, 0, 0, 0, 0}, {12, 15, 84}},
        {{0xa1, 0xa1, 0xa1, 0xa1, 0xb3, 0xb3, 0xa1, 0xa1, 0xa1, 0xa1}, {0, 0, 0, 0, 0xb3, 0, 0, 0, 0, 0}, {13, 14}},
        {{0x21, 0x21, 0x63, 0x21, 0x23, 0x23, 0x21, 0x21, 0x21, 0x21}, {0, 0, 0x42, 0, 0, 0x21, 0, 0, 0, 0}, {10}},
        {{0, 0, 0, 0, 0x1, 0, 0x1, 0, 0x1, 0}, {0, 0, 0, 0, 0, 0, 0x1, 0, 0x1, 0}, {71}},
        {{0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0}, {70}},
        {{0, 0, 0, 0, 0x21, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0x21, 0, 0, 0, 0, 0}, {77, 75}},
        {{0x23, 0x21, 0x21, 0x25, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21}, {0, 0x2, 0, 0x4, 0x23, 0, 0, 0, 0, 0}, {55}},
        {{0, 0, 0, 0x27, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0x27, 0, 0, 0, 0, 0, 0}, {64}},
        {{0x23, 0x23, 0x23, 0x23, 0x23, 0x23, 0x23, 0x23, 0x21, 0x21}, {0, 0, 0, 0, 0x23, 0, 0, 0, 0, 0}, {112, 113}},
        {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, {0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0},
         {160, 161, 162, 163, 164, 165, 166, 167, 168}},
    };
    return rows;
}

TEST(TypeCapabilityTable, EveryRowInOrderWithItsIconAndMasks)
{
    // The expected table in row order, as key then icon pairs, 68 rows in all.
    const std::vector<std::pair<int, int>> keysAndIcons = {
        {255, 24}, {49, 0},   {53, 0},   {66, 0},   {11, 0},   {73, 30},  {8, 1},    {7, 1},    {9, 1},    {4, 2},
        {5, 2},    {6, 2},    {1, 3},    {2, 3},    {48, 3},   {57, 3},   {51, 4},   {52, 4},   {56, 5},   {60, 19},
        {63, 20},  {65, 19},  {12, 19},  {15, 19},  {67, 23},  {68, 25},  {13, 25},  {14, 25},  {72, 28},  {69, 26},
        {61, 5},   {62, 19},  {3, 6},    {50, 7},   {10, 7},   {59, 9},   {71, 5},   {70, 27},  {58, 8},   {77, 11},
        {75, 10},  {79, 12},  {83, 22},  {81, 18},  {82, 21},  {84, 18},  {55, 13},  {64, 13},  {146, 14}, {144, 15},
        {145, 16}, {147, 15}, {96, 17},  {97, 17},  {98, 17},  {99, 17},  {112, 17}, {113, 17}, {128, 17}, {160, 29},
        {161, 29}, {162, 29}, {163, 29}, {164, 29}, {165, 29}, {166, 29}, {167, 29}, {168, 29},
    };
    // Maps each key to its mask row, so the masks can be checked by key while the walk follows
    // table order.
    std::map<int, const MaskRow*> masksOfKey;
    for (const MaskRow& row : ExpectedMasks())
        for (int key : row.keys) masksOfKey[key] = &row;

    // The counts must match before the loop indexes the table, or the loop would read past its
    // end.
    ASSERT_EQ(keysAndIcons.size(), size_t(kTypeCapabilityRows));
    for (size_t i = 0; i < keysAndIcons.size(); ++i) {
        const TypeCapabilities& row = TypeCapabilityTable[i];
        const auto [key, icon] = keysAndIcons[i];
        EXPECT_EQ(row.key, key) << "row " << i;
        EXPECT_EQ(row.icon, icon) << "row " << i;
        // Every key in the order list must also appear among the mask rows.
        ASSERT_EQ(masksOfKey.count(key), 1u) << key;
        EXPECT_EQ(row.first, masksOfKey[key]->first) << "key " << key;
        EXPECT_EQ(row.second, masksOfKey[key]->second) << "key " << key;
    }
}

TEST(FindTypeCapabilities, KnownTypesAndTheDefaultRow)
{
    EXPECT_EQ(FindTypeCapabilities(56).icon, 5);
    EXPECT_EQ(FindTypeCapabilities(168).icon, 29);
    // Compared by address: an unknown key such as 200, or 0, gets the table's own first row (key
    // 255), not a copy.
    EXPECT_EQ(&FindTypeCapabilities(200), &TypeCapabilityTable[0]);
    EXPECT_EQ(&FindTypeCapabilities(0), &TypeCapabilityTable[0]);
}

TEST(ChooseCapableSlot, PreferredSlotThenTheLastCapableOne)
{
    // preferred is the slot asked for, with -1 meaning none; slot is the expected result and bit
    // the mask expected back.
    struct Case {
        int preferred;
        int type;
        int mode;
        bool extra;
        int slot;
        uint16_t bit;
    };
    // The mode picks the bit: 0 gives 0x2, 2 gives 0x4, 3 gives 0x10, 4 gives 0x20, 5 gives 0x40,
    // 6 gives 0x80, 7 gives 0x100, and any other mode gives 0x1. With extra set, mode 0 looks for
    // 0x8 in the first set. Without extra the second set is searched, as types 56 and 160 show. A
    // preferred slot that holds the bit is kept; otherwise the highest slot holding it wins. So
    // type 56 in mode 4 finds 0x21 at slot 5 of its second set, and no higher slot has it.
    const Case cases[] = {
        {-1, 255, 2, false, 3, 0x4},   // default row, second set
        {-1, 200, 2, false, 3, 0x4},   // unknown type reads the default row
        {1, 1, 0, false, 0, 0x2},      // preferred slot lacks the bit
        {0, 1, 0, false, 0, 0x2},      // preferred slot has it
        {2, 56, 0, true, 2, 0x8},      // extra flag: 0x8 in the first set
        {-1, 56, 4, false, 5, 0x20},   // last slot of the second set wins
        {-1, 73, 3, false, -1, 0x10},  // nothing capable: the preferred slot as it came
        {6, 73, 3, false, 6, 0x10},
        {12, 73, 3, false, -1, 0x10},  // a slot outside the table counts as none
        {12, 1, 0, false, 0, 0x2},
        {-1, 71, 9, false, 8, 0x1},    // any other mode
        {-1, 10, 5, false, 2, 0x40},
        {-1, 160, 6, false, 5, 0x80},
        {-1, 73, 7, false, 8, 0x100},
    };
    // Each case starts with mask 0, so a bit that was never written would show up.
    for (const Case& c : cases) {
        uint16_t mask = 0;
        EXPECT_EQ(ChooseCapableSlot(int8_t(c.preferred), &mask, uint8_t(c.type), c.mode, c.extra), c.slot)
            << "type " << c.type << " mode " << c.mode << " preferred " << c.preferred;
        // The bit is written even when no slot has it, as the type 73 mode 3 cases expect; a
        // preferred slot outside 0 to 9, such as 12, counts as none and gives -1 or the last
        // capable slot.
        EXPECT_EQ(mask, c.bit);
    }
    // A null mask pointer is accepted, and the slot is still chosen.
    EXPECT_EQ(ChooseCapableSlot(-1, nullptr, 255, 2, false), 3);
}

}  // namespace
