/*
 * Reads a function data set's header file as a single record set and fills a FunctionSetHeader
 * from whichever records were read whole. Thirteen entries, each with its own buffer, are linked
 * into a chain and read in one pass. Each record is then copied into its header field only when it
 * arrived complete. Where two records can supply the same field, the title and the time window,
 * the first is preferred and the second is used only when the first is absent.
 */
#include "shell/opening/FunctionSetHeader.h"

#include <cstring>
#include <vector>

#include "datastore/records/LittleEndian.h"
#include "datastore/records/RecordFile.h"

namespace {

constexpr uint8_t kSetType = 'E';

std::string TextOf(const uint8_t* bytes, size_t width)
{
    // Stops at the first NUL or at `width`, so a field that fills its whole width with no
    // terminator is still read within its buffer.
    return std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), width));
}

}  // namespace

FunctionSetHeader ReadFunctionSetHeader(const std::string& headerPath, float defaultScaleLimit)
{
    FunctionSetHeader header;
    // Set before the read, so both a failed read and a missing E/12 record leave the caller's
    // limit in place.
    header.scaling.fifth = defaultScaleLimit;
    uint8_t e8[60] = {}, e1[30] = {}, e2[1] = {}, e4[4] = {}, e3[4] = {}, e5[4] = {}, e9[4] = {}, e12[4] = {}, e7[7] = {},
            e13[TimeWindowRecord::kSize] = {}, e11[TimeWindowRecord::kOlderRecordSize] = {};
    UnitCategoryRecord channel;
    UnitRecord unit;
    std::vector<RecordSetEntry> list = {
        {kSetType, 8, e8, 1, sizeof e8},      {kSetType, 1, e1, 1, sizeof e1},   {kSetType, 2, e2, 1, sizeof e2},
        {kSetType, 4, e4, 1, sizeof e4},      {kSetType, 3, e3, 1, sizeof e3},   {kSetType, 5, e5, 1, sizeof e5},
        {kSetType, 9, e9, 1, sizeof e9},      {kSetType, 12, e12, 1, sizeof e12}, {kSetType, 7, e7, 1, sizeof e7},
        {kSetType, 13, e13, 1, sizeof e13},   {kSetType, 11, e11, 1, sizeof e11},
        {kUnitRecordType, kCategoryNameTag, channel.data(), 1, int(channel.size())},
        {kUnitRecordType, kChosenUnitTag, unit.data(), 1, int(unit.size())}};
    // Links each entry to the one after it, so ReadRecordSet walks the whole list from its first
    // element.
    for (size_t i = 0; i + 1 < list.size(); ++i) list[i].next = &list[i + 1];
    if (CRecordFile().ReadRecordSet(headerPath, list.data()) != 0) return header;

    // A record is used only when bytesRead equals count; a partly read record leaves its field at
    // the default.
    auto full = [&](size_t i) { return list[i].bytesRead == list[i].count; };
    if (full(0))
        header.title = TextOf(e8, sizeof e8);
    else if (full(1))
        header.title = TextOf(e1, sizeof e1);
    if (full(2)) header.scalingSource = e2[0];
    if (full(3)) header.scaling.first = le::I32(e4);
    if (full(4)) header.scaling.second = le::I32(e3);
    // This record holds an integer, which is converted to the float field.
    if (full(5)) header.scaling.third = float(le::I32(e5));
    if (full(6)) header.scaling.fourth = le::F32(e9);
    if (full(7)) header.scaling.fifth = le::F32(e12);
    if (full(8)) {
        header.lookupCode = TextOf(e7, 5);
        header.lookupOn = e7[5] == 1;
        header.showSet = e7[6] == 0 ? 8 : e7[6];
    }
    if (full(9)) {
        TimeWindowRecord window;
        std::memcpy(window.data(), e13, sizeof e13);
        header.window = window;
    } else if (full(10)) {
        // Reached only when E/13 was not read whole.
        header.window = TimeWindowRecord::FromOlderRecord(e11);
    }
    if (full(11)) header.channel = channel;
    // A unit record with an empty name is treated as absent.
    if (full(12) && !unit.Name().empty()) header.userUnit = unit;
    return header;
}
