/*
 * Finds a site's V-file by the key stored in its header and reads its data file as time-sorted
 * points. FindVFile walks the site folder's header files and takes the first whose key record
 * matches, along with its width record. ReadTimeValueSeries then turns that header path into the
 * data path, reads channel 2 whole, and decodes fixed-size little-endian points whose value width
 * the header chose.
 */
#include "datastore/channels/TimeValueFile.h"

#include <algorithm>
#include <cstring>

#include "datastore/records/LittleEndian.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"

namespace {

constexpr size_t kKeySize = 11;
constexpr uint8_t kHeaderType = 'F';
constexpr int kPointCode = 2;
constexpr size_t kWidePointSize = 12;
constexpr size_t kNarrowPointSize = 8;
// A channel larger than this is not read at all, so an oversized V-file gives no points, or only
// the lone point when onePoint is set.
constexpr int64_t kMaxReadBytes = 64 * 1024 * 1024;

// Text stops at the first NUL or at width bytes, so an 11-byte key with no terminator still
// compares whole.
std::string KeyText(const char* key, size_t width) { return std::string(key, strnlen(key, width)); }

}  // namespace

bool FindVFile(const TimeValueSettings& settings, const std::string& siteCode, const char key[11], std::string& path,
               uint8_t& wideValues)
{
    path.clear();
    std::string unused, siteFolder;
    if (!MakeSiteFilePath(settings.dataFolder, nullptr, unused, siteCode, siteFolder, settings.widths)) return false;

    const std::string wanted = KeyText(key, kKeySize);
    for (const std::string& header : FindFiles(siteFolder + "/V????001.0?H")) {
        char storedKey[kKeySize] = {};
        uint8_t width = 0;
        RecordSetEntry widthEntry{kHeaderType, 2, &width, 1, 1};
        RecordSetEntry keyEntry{kHeaderType, 1, storedKey, 1, int(kKeySize)};
        // Chaining the entries lets one ReadRecordSet pass fill both key and width; a header whose
        // read fails or yields no key bytes is skipped.
        keyEntry.next = &widthEntry;
        if (CRecordFile().ReadRecordSet(header, &keyEntry) != 0 || keyEntry.bytesRead == 0) continue;
        if (KeyText(storedKey, size_t(keyEntry.bytesRead)) != wanted) continue;
        path = header;
        // The first matching header in FindFiles order wins, and one without F/2 counts as narrow.
        wideValues = widthEntry.bytesRead ? width : 0;
        return true;
    }
    return false;
}

std::vector<TimeValuePoint> ReadTimeValueSeries(const TimeValueSettings& settings, const std::string& siteCode,
                                                const char key[11], std::string& path, bool onePoint,
                                                uint8_t* wideValues)
{
    std::vector<TimeValuePoint> points;
    if (wideValues) *wideValues = 1;
    uint8_t wide = 1;
    if (FindVFile(settings, siteCode, key, path, wide)) {
        // The header's final letter H becomes D, naming the data file beside it.
        path.back() = 'D';
        if (wideValues) *wideValues = wide;
        CRecordFile file;
        int64_t total = 0;
        std::vector<uint8_t> bytes;
        const size_t pointSize = wide ? kWidePointSize : kNarrowPointSize;
        if (file.GetChannelDataSize(path, kPointCode, total) == 1 && total <= kMaxReadBytes &&
            file.ReadChannelEntries(path, kPointCode, bytes, kMaxReadBytes) == 1) {
            // A trailing partial point is dropped: 20 bytes give two narrow points or one wide
            // one.
            for (size_t at = 0; at + pointSize <= bytes.size(); at += pointSize) {
                const uint8_t* p = bytes.data() + at;
                points.push_back({le::I32(p), wide ? le::F64(p + 4) : double(le::F32(p + 4))});
            }
        }
    } else {
        path.clear();
    }
    if (onePoint && points.empty()) points.push_back({settings.now, 0.0});
    // Points with equal times stay in file order.
    std::stable_sort(points.begin(), points.end(),
                     [](const TimeValuePoint& a, const TimeValuePoint& b) { return a.time < b.time; });
    return points;
}
