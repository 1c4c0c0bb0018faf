/*
 * Reads and writes a channel's samples spread over numbered pieces. Each piece is a record file
 * holding data records of the channel's code and fill records that give a byte count in place of
 * sample values. Readers walk the existing pieces in order, starting from the named one, and stop
 * after a piece that was cut short. Writers build each piece as a CRecordFileImage and commit it
 * whole, starting a new piece once a piece holds its quota of records: one for single-block codes,
 * kRecordsPerMultiPiece otherwise.
 */
#include "datastore/records/RecordFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "datastore/records/ChannelPieces.h"
#include "datastore/records/ChannelWindow.h"
#include "datastore/records/FileUtil.h"
#include "datastore/records/PieceNames.h"
#include "datastore/records/RecordFileImage.h"
#include "datastore/records/RecordLayout.h"

using namespace records;

uint8_t CRecordFile::GetChannelDataSize(const std::string& dataPath, int code, int64_t& totalBytes)
{
    return CChannelPieces(0).Measure(dataPath, code, totalBytes);
}

int CRecordFile::ReadChannel(const std::string& dataPath, int code, void* output, int elementSize, int count, uint8_t fill)
{
    if (!ElementSizeIsUsable(elementSize) || count <= 0) return 0;
    uint8_t* out = static_cast<uint8_t*>(output);
    // Single-block codes keep one data record per piece, so only the first data record found in
    // each piece is taken.
    bool singleRecord = !IsMultiBlockCode(code);
    int64_t index = 0;
    int result = 0;
    std::vector<uint8_t> bytes;
    for (const std::string& piece : ExistingPieces(dataPath)) {
        // Any piece that cannot be loaded or read fails the whole call with 0, even after samples
        // were copied.
        if (!LoadFile(piece, bytes) || !ChannelRecordsReadable(bytes)) return 0;
        RecordCursor cursor(bytes, PastEnd::givesDataBeforeCut);
        RecordHead head;
        while (index < count && cursor.Next(head)) {
            const uint8_t* payload = cursor.Payload(head);
            if (IsDataOfCode(head, code)) {
                int64_t elements = head.PayloadLength() / elementSize;
                // Samples after a record that does not fit would land in its place.
                if (index + elements > count) return 0;
                std::memcpy(out + index * elementSize, payload, size_t(elements * elementSize));
                index += elements;
                // The result tells what the last record taken was: 1 after data and 0 after a fill
                // run, even when earlier records held data.
                result = 1;
                if (singleRecord) break;
            } else if (IsFillOfCode(head, payload, code)) {
                // Fill runs, unlike data records, are cut to the room that is left: with count 100
                // and 60 elements already stored, a fill of 50 elements writes 40.
                int64_t elements = std::min<int64_t>(FillByteCount(payload) / elementSize, count - index);
                std::memset(out + index * elementSize, fill, size_t(elements * elementSize));
                index += elements;
                result = 0;
            }
        }
        if (index >= count || IsCutShort(bytes)) break;
    }
    return result;
}

int CRecordFile::ReadChannelWindow(const std::string& dataPath, int code, void* output, int elementSize, int64_t skip,
                                   int count, uint8_t fill)
{
    if (!ElementSizeIsUsable(elementSize) || count <= 0 || skip < 0) return 0;
    ChannelWindow window(code, elementSize, skip, count, RecordJoin::WholeElementsPerRecord, fill);
    std::vector<uint8_t> bytes;
    for (const std::string& piece : ExistingPieces(dataPath)) {
        // Unlike ReadChannel, an unreadable piece only ends the read, and the number of elements
        // stored so far is returned.
        if (window.Full() || !LoadFile(piece, bytes) || !ChannelRecordsReadable(bytes)) break;
        window.TakeFrom(bytes, static_cast<uint8_t*>(output));
        // Samples after a cut would stand where the lost ones belong.
        if (IsCutShort(bytes)) break;
    }
    return int(window.Stored());
}

int CRecordFile::ReadChannelAll(const std::string& dataPath, int code, std::vector<uint8_t>& data, int64_t maxBytes)
{
    return GatherChannel(dataPath, code, data, maxBytes, false);
}

int CRecordFile::ReadChannelEntries(const std::string& dataPath, int code, std::vector<uint8_t>& data,
                                    int64_t maxBytes)
{
    return GatherChannel(dataPath, code, data, std::min(maxBytes, BytesOfPieces(ExistingPieces(dataPath))), false);
}

int CRecordFile::ReadChannelUpTo(const std::string& dataPath, int code, std::vector<uint8_t>& data, int64_t maxBytes)
{
    return GatherChannel(dataPath, code, data, maxBytes, true);
}

int CRecordFile::GatherChannel(const std::string& dataPath, int code, std::vector<uint8_t>& data, int64_t maxBytes,
                               bool clip)
{
    // Cleared first, so on every return data holds only what this call gathered.
    data.clear();
    if (maxBytes <= 0) return 0;
    const std::vector<std::string> pieces = ExistingPieces(dataPath);
    std::vector<uint8_t> bytes;
    for (const std::string& piece : pieces) {
        if (!LoadFile(piece, bytes) || !ChannelRecordsReadable(bytes)) return 0;
        // Pieces are written to one size, so the first tells what the whole channel takes.
        if (&piece == &pieces.front())
            data.reserve(size_t(std::clamp<int64_t>(int64_t(bytes.size()) * int64_t(pieces.size()), 0, maxBytes)));
        RecordCursor cursor(bytes, PastEnd::givesDataBeforeCut);
        RecordHead head;
        while (cursor.Next(head)) {
            const uint8_t* payload = cursor.Payload(head);
            const bool isData = IsDataOfCode(head, code);
            if (!isData && !IsFillOfCode(head, payload, code)) continue;
            // A fill record adds FillByteCount zero bytes; the fill byte that ReadChannel uses
            // plays no part here.
            int64_t size = isData ? head.PayloadLength() : FillByteCount(payload);
            const bool reachesPast = int64_t(data.size()) + size > maxBytes;
            if (reachesPast && !clip) return 0;
            // With maxBytes 1,000, 900 bytes held and a 300-byte record, clipping adds 100 bytes
            // and the read ends with 1.
            if (reachesPast) size = maxBytes - int64_t(data.size());
            if (isData) data.insert(data.end(), payload, payload + size);
            else data.resize(data.size() + size_t(size), 0);
            if (reachesPast) return data.empty() ? 0 : 1;
        }
        if (IsCutShort(bytes)) break;
    }
    return data.empty() ? 0 : 1;
}

bool CRecordFile::WritePieces(const std::string& dataPath, int code, const void* samples, int elementSize, int count,
                              int leadingFill)
{
    if (!ElementSizeIsUsable(elementSize) || count < 0) return false;
    const uint8_t* in = static_cast<const uint8_t*>(samples);
    // With 2-byte elements a record takes 32,000 samples, so 100,000 samples go out as records of
    // 32,000, 32,000, 32,000 and 4,000.
    const int64_t perRecord = kMaxDataPayload / elementSize;
    const int quota = IsMultiBlockCode(code) ? kRecordsPerMultiPiece : 1;
    int piece = 0;
    const bool numbered = PieceNumberOf(dataPath, piece);

    std::string path = dataPath;
    CRecordFileImage image;
    int64_t index = 0;
    // The fill record stands for the first leadingFill elements, so those entries of samples are
    // never read and index starts past them. The fill record does not count towards the piece's
    // quota.
    if (leadingFill > 0) {
        image.AppendFill(code, int64_t(leadingFill) * elementSize);
        index = leadingFill;
    }
    int records = 0;
    while (index < count) {
        // A full piece is committed before the next one begins, so pieces already written stay on
        // disk when a later one fails.
        if (records == quota) {
            if (!image.Commit(path)) return false;
            if (!numbered || ++piece > kLastPiece) return false;
            path = WithPiece(dataPath, piece);
            image = CRecordFileImage();
            records = 0;
        }
        const int64_t n = std::min(perRecord, count - index);
        image.Put(kDataType, uint8_t(code), in + index * elementSize, int(n * elementSize), false);
        index += n;
        ++records;
    }
    // The last piece is committed even when it holds only the fill, or no record at all when count
    // and leadingFill are both 0.
    return image.Commit(path);
}

int CRecordFile::AppendChannel(const std::string& folder, char fileLetter, char kindLetter, int channel, int fileNumber,
                               int code, const void* samples, int elementSize, int count)
{
    if (!ElementSizeIsUsable(elementSize) || count <= 0) return 0;
    if (fileNumber == 0) fileNumber = 1;
    const uint8_t* in = static_cast<const uint8_t*>(samples);
    int lastPiece = FindLastPiece(fileLetter, kindLetter, folder, fileNumber, channel);
    if (lastPiece == 0) {
        std::string first = PieceName(folder, fileLetter, fileNumber, 1, channel, kindLetter);
        return WritePieces(first, code, samples, elementSize, count, 0) ? count : 0;
    }

    const int64_t perRecord = kMaxDataPayload / elementSize;
    const int quota = IsMultiBlockCode(code) ? kRecordsPerMultiPiece : 1;
    int64_t written = 0;
    const std::string newest = PieceName(folder, fileLetter, fileNumber, lastPiece, channel, kindLetter);
    CRecordFileImage image;
    if (image.Load(newest)) {
        std::vector<uint8_t>& bytes = image.Bytes();
        RecordCursor cursor(bytes);
        RecordHead last;
        bool found = false;
        int records = 0;
        RecordHead head;
        // Counts this code's data records in the piece and keeps the last one. For single-block
        // codes the scan stops at the first, which already meets the quota.
        while (cursor.Next(head)) {
            if (!IsDataOfCode(head, code)) continue;
            last = head;
            found = true;
            ++records;
            if (quota == 1) break;
        }
        // The last record grows only when nothing follows it in the piece.
        if (found && last.position + last.length == int64_t(bytes.size())) {
            // Room is counted in whole elements: a record holding 63,000 payload bytes takes at
            // most 250 more 4-byte elements.
            const int64_t room = (kMaxDataPayload - last.PayloadLength()) / elementSize;
            const int64_t n = std::min<int64_t>(room, count);
            if (n > 0) {
                bytes.insert(bytes.end(), in, in + n * elementSize);
                // The record's length field, 2 bytes into its head, is raised to cover the bytes
                // just appended after it.
                le::PutU16(bytes.data() + last.position + 2, uint16_t(last.length + n * elementSize));
                written = n;
            }
        }
        // New records fill the rest of this piece's quota before another piece is begun.
        while (records < quota && written < count) {
            const int64_t n = std::min(perRecord, count - written);
            image.Put(kDataType, uint8_t(code), in + written * elementSize, int(n * elementSize), false);
            written += n;
            ++records;
        }
        if (written > 0 && !image.Commit(newest)) return 0;
    } else if (image.Error() == EBADMSG) {
        return 0;  // a damaged piece is left alone: samples after its damage would be sealed in
    }
    // Whatever is left goes to the next piece. That is all of it when the newest piece could not
    // be loaded for a reason other than damage. At kLastPiece the count written so far is
    // returned.
    if (written < count) {
        if (lastPiece >= kLastPiece) return int(written);
        std::string next = PieceName(folder, fileLetter, fileNumber, lastPiece + 1, channel, kindLetter);
        // WritePieces reports only success or failure, so when it fails none of the samples sent
        // to it are counted.
        if (WritePieces(next, code, in + written * elementSize, elementSize, int(count - written), 0)) written = count;
    }
    return int(written);
}

int CRecordFile::WriteChannelWindow(const std::string& folder, char fileLetter, char kindLetter, int channel,
                                    int fileNumber, int code, int64_t startIndex, const void* samples, int elementSize,
                                    int count)
{
    if (startIndex < 0 || !ElementSizeIsUsable(elementSize) || count <= 0) return 0;
    const uint8_t* in = static_cast<const uint8_t*>(samples);
    int64_t done = 0;
    // Pieces are taken from 1 upward, and startIndex is used up across them, record by record,
    // until the window's first element is reached.
    for (int piece = 1; piece <= kLastPiece && done < count; ++piece) {
        const std::string path = PieceName(folder, fileLetter, fileNumber, piece, channel, kindLetter);
        if (!FileExists(path)) break;
        CRecordFileImage image;
        // A piece that cannot be loaded ends the call with the count that earlier pieces
        // committed.
        if (!image.Load(path)) return int(done);
        std::vector<uint8_t>& bytes = image.Bytes();
        // Samples count as done only once their piece is replaced.
        int64_t doneInPiece = 0;
        bool changed = false;
        RecordCursor cursor(bytes);
        RecordHead head;
        while (done + doneInPiece < count && cursor.Next(head)) {
            const uint8_t* payload = cursor.Payload(head);
            const bool isData = IsDataOfCode(head, code);
            if (!isData && !IsFillOfCode(head, payload, code)) continue;
            const int64_t elements = (isData ? head.PayloadLength() : FillByteCount(payload)) / elementSize;
            // A record that lies wholly before the window only lowers startIndex by its element
            // count, and the scan moves on.
            if (startIndex >= elements) {
                startIndex -= elements;
                continue;
            }
            const int64_t n = std::min(elements - startIndex, count - done - doneInPiece);
            if (isData) {
                // Samples are overwritten in place within the payload, so record lengths and the
                // piece's layout stay unchanged.
                std::memcpy(bytes.data() + head.position + kHeadSize + startIndex * elementSize,
                            in + (done + doneInPiece) * elementSize, size_t(n * elementSize));
                changed = true;
            }
            doneInPiece += n;
            startIndex = 0;
        }
        if (changed && !image.Commit(path)) return int(done);
        done += doneInPiece;
    }
    // What lies beyond the stored samples is appended, but only when it follows on from them.
    if (done < count && startIndex == 0)
        done += AppendChannel(folder, fileLetter, kindLetter, channel, fileNumber, code, in + done * elementSize,
                              elementSize, int(count - done));
    // With 1,000 stored elements, startIndex 900 and count 300, 100 elements are overwritten and
    // 200 appended. With startIndex 1,200, 200 is left unspent, so nothing is appended and 0 is
    // returned. With no piece at all and startIndex 0, everything is appended.
    return int(done);
}
