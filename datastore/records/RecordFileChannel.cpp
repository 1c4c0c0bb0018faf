#include "datastore/records/RecordFile.h"

#include <algorithm>
#include <cstring>

#include "datastore/records/ChannelPieces.h"
#include "datastore/records/ChannelWindow.h"
#include "datastore/records/FileUtil.h"
#include "datastore/records/PieceNames.h"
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
    bool singleRecord = !IsMultiBlockCode(code);
    int64_t index = 0;
    int result = 0;
    std::vector<uint8_t> bytes;
    for (const std::string& piece : ExistingPieces(dataPath)) {
        if (!LoadFile(piece, bytes) || !ChannelRecordsReadable(bytes)) return 0;
        RecordCursor cursor(bytes);
        RecordHead head;
        while (index < count && cursor.Next(head)) {
            const uint8_t* payload = cursor.Payload(head);
            if (IsDataOfCode(head, code)) {
                int64_t elements = head.PayloadLength() / elementSize;
                // Samples after a record that does not fit would land in its place.
                if (index + elements > count) return 0;
                std::memcpy(out + index * elementSize, payload, size_t(elements * elementSize));
                index += elements;
                result = 1;
                if (singleRecord) break;
            } else if (IsFillOfCode(head, payload, code)) {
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
    ChannelWindow window{code, static_cast<uint8_t*>(output), elementSize, skip, count, fill};
    std::vector<uint8_t> bytes;
    for (const std::string& piece : ExistingPieces(dataPath)) {
        if (window.Full() || !LoadFile(piece, bytes) || !ChannelRecordsReadable(bytes)) break;
        window.TakeFrom(bytes);
        // Samples after a cut would stand where the lost ones belong.
        if (IsCutShort(bytes)) break;
    }
    return int(window.stored);
}

int CRecordFile::ReadChannelAll(const std::string& dataPath, int code, std::vector<uint8_t>& data, int64_t maxBytes)
{
    data.clear();
    const std::vector<std::string> pieces = ExistingPieces(dataPath);
    std::vector<uint8_t> bytes;
    for (const std::string& piece : pieces) {
        if (!LoadFile(piece, bytes) || !ChannelRecordsReadable(bytes)) return 0;
        // Pieces are written to one size, so the first tells what the whole channel takes.
        if (&piece == &pieces.front())
            data.reserve(size_t(std::clamp<int64_t>(int64_t(bytes.size()) * int64_t(pieces.size()), 0, maxBytes)));
        RecordCursor cursor(bytes);
        RecordHead head;
        while (cursor.Next(head)) {
            const uint8_t* payload = cursor.Payload(head);
            const bool isData = IsDataOfCode(head, code);
            if (!isData && !IsFillOfCode(head, payload, code)) continue;
            const int64_t size = isData ? head.PayloadLength() : FillByteCount(payload);
            if (int64_t(data.size()) + size > maxBytes) return 0;
            if (isData) data.insert(data.end(), payload, payload + size);
            else data.resize(data.size() + size_t(size), 0);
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
    const int64_t perRecord = kMaxDataPayload / elementSize;
    const int quota = IsMultiBlockCode(code) ? kRecordsPerMultiPiece : 1;
    int piece = 0;
    bool numbered = PieceNumberOf(dataPath, piece);

    CSafeStdioFile file;
    if (!WriteFileHeader(file, dataPath)) return false;
    bool written = true;
    int64_t index = 0;
    if (leadingFill > 0) {
        written = AppendFillRecord(file, code, int64_t(leadingFill) * elementSize);
        index = leadingFill;
    }
    int records = 0;
    while (written && index < count) {
        if (records == quota) {
            Finalise(file);
            file.Close();
            if (!numbered || ++piece > kLastPiece) return false;
            if (!WriteFileHeader(file, WithPiece(dataPath, piece))) return false;
            records = 0;
        }
        int64_t n = std::min(perRecord, count - index);
        written = AppendDataRecord(file, code, in + index * elementSize, int(n * elementSize));
        index += n;
        ++records;
    }
    Finalise(file);
    return written && file.Flush();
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
    CSafeStdioFile file;
    if (file.OpenWithRetry(PieceName(folder, fileLetter, fileNumber, lastPiece, channel, kindLetter), kUpdateMode)) {
        if (!HeaderRecordIsSound(file)) return 0;
        int64_t fileLength = file.GetLength();
        RecordHead last;
        bool found = false;
        int records = 0;
        RecordHead head;
        for (int64_t position = 4; ReadHeadAt(file, position, fileLength, head); position += head.length) {
            if (!IsDataOfCode(head, code)) continue;
            last = head;
            found = true;
            ++records;
            if (quota == 1) break;
        }
        bool ok = true;
        // The last record grows only when nothing follows it in the piece.
        if (found && last.position + last.length == fileLength) {
            int64_t room = (kMaxDataPayload - last.PayloadLength()) / elementSize;
            int64_t n = std::min<int64_t>(room, count);
            if (n > 0) {
                ok = file.Seek(fileLength, SEEK_SET) == fileLength && file.Write(in, size_t(n * elementSize)) &&
                     file.Seek(last.position, SEEK_SET) == last.position &&
                     WriteHead(file, last.type, last.tag, last.PayloadLength() + int(n * elementSize));
                if (ok) written = n;
            }
        }
        while (ok && records < quota && written < count) {
            int64_t n = std::min(perRecord, count - written);
            ok = AppendDataRecord(file, code, in + written * elementSize, int(n * elementSize));
            if (ok) written += n;
            ++records;
        }
        Finalise(file);
        ok = file.Flush() && ok;
        file.Close();
        if (!ok) return int(written);
    }
    if (written < count) {
        if (lastPiece >= kLastPiece) return int(written);
        std::string next = PieceName(folder, fileLetter, fileNumber, lastPiece + 1, channel, kindLetter);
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
    for (int piece = 1; piece <= kLastPiece && done < count; ++piece) {
        std::string path = PieceName(folder, fileLetter, fileNumber, piece, channel, kindLetter);
        if (!FileExists(path)) break;
        CSafeStdioFile file;
        if (!file.OpenWithRetry(path, kUpdateMode) || !HeaderRecordIsSound(file)) return int(done);
        int64_t fileLength = file.GetLength();
        bool changed = false;
        RecordHead head;
        for (int64_t position = 4; done < count && ReadHeadAt(file, position, fileLength, head); position += head.length) {
            bool isData = IsDataOfCode(head, code);
            int64_t elements = 0;
            if (isData) {
                elements = head.PayloadLength() / elementSize;
            } else if (head.type == kDataType && head.tag == kFillTag && head.length == kFillRecordLength) {
                uint8_t payload[kFillRecordLength - kHeadSize];
                if (file.Read(payload, sizeof payload) != sizeof payload || payload[0] != uint8_t(code)) continue;
                elements = FillByteCount(payload) / elementSize;
            } else {
                continue;
            }
            if (startIndex >= elements) {
                startIndex -= elements;
                continue;
            }
            int64_t n = std::min(elements - startIndex, count - done);
            if (isData) {
                int64_t at = position + kHeadSize + startIndex * elementSize;
                if (file.Seek(at, SEEK_SET) != at || !file.Write(in + done * elementSize, size_t(n * elementSize))) {
                    Finalise(file);
                    return int(done);
                }
                changed = true;
            }
            done += n;
            startIndex = 0;
        }
        if (changed) {
            Finalise(file);
            if (!file.Flush()) return int(done);
        }
    }
    // What lies beyond the stored samples is appended, but only when it follows on from them.
    if (done < count && startIndex == 0)
        done += AppendChannel(folder, fileLetter, kindLetter, channel, fileNumber, code, in + done * elementSize,
                              elementSize, int(count - done));
    return int(done);
}
