/*
 * Loads a BMP into image_. LoadFile resolves the path, reads the whole file, keeps the resolved
 * path in path_ and passes the bytes to LoadBytes. LoadBytes checks the headers, works out from
 * the info header where the pixel bits begin, writes that offset into a copy and lets Qt decode
 * the copy. Both clear image_ first and return 1 only when Qt gives a non-null image, otherwise 0.
 */
#include "graphs/bitmaps/DibBitmap.h"

#include <QByteArray>
#include <cstdlib>
#include <vector>

#include "datastore/records/LittleEndian.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/SafeStdioFile.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kBitFields = 3;

}  // namespace

int CDibBitmap::LoadFile(const std::string& path)
{
    image_ = QImage();
    std::string resolved = ResolveExistingPath(path);
    if (!RegularFileExists(resolved)) return 0;
    CSafeStdioFile file;
    if (!file.Open(resolved, modeRead | shareDenyNone | typeBinary)) return 0;
    path_ = resolved;
    std::vector<uint8_t> bytes;
    if (!file.ReadAll(bytes)) return 0;
    return LoadBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int CDibBitmap::LoadBytes(std::string_view bytes)
{
    image_ = QImage();
    // Needs the 14-byte file header and the 40-byte info header, 54 bytes in all, starting with
    // "BM".
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return 0;
    const auto* info = reinterpret_cast<const uint8_t*>(bytes.data()) + kFileHeaderSize;
    int32_t width = le::I32(info + 4);
    int32_t height = le::I32(info + 8);
    uint16_t bitCount = le::U16(info + 14);
    uint32_t compression = le::U32(info + 16);
    uint32_t usedColours = le::U32(info + 32);
    // The bits follow the info header and the colour table, wherever the file header says.
    uint64_t tableEntries = bitCount <= 8 ? (usedColours ? usedColours : (uint64_t(1) << bitCount))
                                          : usedColours + (compression == kBitFields ? 3 : 0);
    // For 8 bits with no colour count there are 256 entries, so the bits start at 54 + 1024 =
    // 1078; for 32 bits with bit fields the 3 masks put them at 66.
    uint64_t bitsOffset = kFileHeaderSize + kInfoHeaderSize + tableEntries * 4;
    if (bitsOffset >= bytes.size()) return 0;
    // Uncompressed bits must all be there.
    if (compression == 0 || compression == kBitFields) {
        // Rows pad to 4 bytes: width 3 at 24 bits is 72 bits, so 12 bytes a row; negative sizes
        // count by their magnitude.
        uint64_t rowBytes = ((uint64_t(std::abs(int64_t(width))) * bitCount + 31) / 32) * 4;
        if (rowBytes * uint64_t(std::abs(int64_t(height))) > bytes.size() - bitsOffset) return 0;
    }
    QByteArray data(bytes.data(), qsizetype(bytes.size()));
    // Qt reads the bits at the file header's offset: put the computed one there.
    uint8_t offset[4];
    le::PutU32(offset, uint32_t(bitsOffset));
    data.replace(10, 4, reinterpret_cast<const char*>(offset), 4);
    image_ = QImage::fromData(data, "BMP");
    return image_.isNull() ? 0 : 1;
}
