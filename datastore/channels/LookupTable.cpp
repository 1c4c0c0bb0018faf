/*
 * Finds a table's header and data files from a checked name, loads its scales, its D/3 and D/4
 * values and its points, and maps a value through the points by straight lines. ReadLookupTable
 * resets the table and takes the scales before it scales the D/3 and D/4 values. It then reads and
 * sorts the points, and InterpolateLookup's segment search relies on that ascending x.
 */
#include "datastore/channels/LookupTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "datastore/records/LittleEndian.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"

namespace {

constexpr uint8_t kLookupType = 'D';
constexpr int kPointCode = 33;

}  // namespace

bool IsValidLookupTableName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxLookupNameLength) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string LookupTablePath(const std::string& folder, const std::string& name, char lastLetter)
{
    if (!IsValidLookupTableName(name)) return {};
    // For folder "data", name "AB" and letter 'H', the path given to ResolveExistingPath is
    // "data/LOOKUP/LAB001.00H".
    return ResolveExistingPath(folder + "/LOOKUP/L" + name + "001.00" + lastLetter);
}

int ReadLookupTable(LookupTable& table, const std::string& folder, const std::string& name, float& d4Value,
                    float& d3Value)
{
    table = LookupTable();
    const std::string header = LookupTablePath(folder, name, 'H');
    if (header.empty()) return 0;

    uint8_t scales[8] = {}, d3[4] = {}, d4[4] = {};
    RecordSetEntry d4Entry{kLookupType, 4, d4, 4, 1};
    RecordSetEntry d3Entry{kLookupType, 3, d3, 4, 1};
    RecordSetEntry scaleEntry{kLookupType, 1, scales, 8, 1};
    // Chained so one ReadRecordSet call fills records 1, 3 and 4; bytesRead shows which of them
    // came whole.
    scaleEntry.next = &d3Entry;
    d3Entry.next = &d4Entry;
    CRecordFile records;
    if (records.ReadRecordSet(header, &scaleEntry) == 0) {
        if (scaleEntry.bytesRead == 8) {
            table.xScale = le::F32(scales);
            table.yScale = le::F32(scales + 4);
        }
        // The scales are set first, so D/3 is multiplied by this table's x scale, or by 1.0 when
        // record 1 was short.
        if (d3Entry.bytesRead == 4) d3Value = le::F32(d3) * table.xScale;
        if (d4Entry.bytesRead == 4) d4Value = le::F32(d4) * table.yScale;
    }

    const std::string dataPath = LookupTablePath(folder, name, 'D');
    const int64_t maxBytes = int64_t(kMaxLookupPoints) * 8;
    int64_t total = 0;
    // The declared size is checked before any read, so an oversized table is refused unread.
    if (records.GetChannelDataSize(dataPath, kPointCode, total) != 1 || total > maxBytes) return 0;
    std::vector<uint8_t> data;
    // A damaged piece loses the table whole: the points before it would bend the lookup.
    if (records.ReadChannelAll(dataPath, kPointCode, data, maxBytes) != 1) return 0;
    // Each point is 8 bytes (float x, then float y); a trailing piece shorter than that is
    // dropped.
    table.points.resize(data.size() / 8);
    for (size_t i = 0; i < table.points.size(); ++i)
        table.points[i] = {le::F32(&data[i * 8]), le::F32(&data[i * 8 + 4])};
    SortLookupPoints(table.points);
    return 0;
}

void SortLookupPoints(std::vector<LookupPoint>& points)
{
    const auto byX = [](const LookupPoint& a, const LookupPoint& b) { return a.x < b.x; };
    if (std::none_of(points.begin(), points.end(), [](const LookupPoint& p) { return std::isnan(p.x); })) {
        // Sorted on a copy: on a duplicate x the copy is dropped, and the exchange gets the points
        // as they were.
        std::vector<LookupPoint> sorted = points;
        std::sort(sorted.begin(), sorted.end(), byX);
        const auto equalX = [](const LookupPoint& a, const LookupPoint& b) { return a.x == b.x; };
        if (std::adjacent_find(sorted.begin(), sorted.end(), equalX) == sorted.end()) {
            points = std::move(sorted);
            return;
        }
    }
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            if (points[j].x < points[i].x) std::swap(points[i], points[j]);
}

int InterpolateLookup(const LookupTable* table, float x, float& y)
{
    if (!table || table->points.empty()) {
        y = x;
        return 0;
    }
    const std::vector<LookupPoint>& p = table->points;
    const double sx = table->xScale;
    const size_t count = p.size();
    if (x < p[0].x * sx || count == 1) return 255;
    size_t i = 1;
    while (i < count - 1 && p[i].x * sx <= x) ++i;
    const double width = double(p[i].x) - p[i - 1].x;
    if (width == 0.0 || sx == 0.0) return 255;
    // With points (0,0) and (10,100) and both scales 1, x = 5 gives 5 / 10 * 100 = 50.
    y = float(((x / sx - p[i - 1].x) / width * (double(p[i].y) - p[i - 1].y) + p[i - 1].y) * table->yScale);
    return 0;
}

bool ReadLookupTableName(const std::string& dataFolder, const std::string& name, std::string& text)
{
    const std::string header = LookupTablePath(dataFolder, name, 'H');
    if (header.empty()) return false;
    char record[kLookupNameRecordSize] = {};
    CRecordFile records;
    if (records.ReadRecord(header, kLookupType, 2, record, 1, int(kLookupNameRecordSize), false) <= 0) return false;
    text.assign(record, strnlen(record, kLookupNameRecordSize - 1));
    return true;
}
