#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSafeStdioFile;

// The pieces of one channel's data file, opened once to be measured and then read: the
// measure of CRecordFile::GetChannelDataSize and the window of CRecordFile::ReadChannelWindow
// without opening a piece twice. The pieces stay open while the object lives.
class CChannelPieces {
public:
    // Pieces are read whole while measuring and held for the read, until they add up to
    // holdLimit bytes; the rest are measured from their record heads and read again.
    explicit CChannelPieces(int64_t holdLimit = int64_t(4) << 20);
    ~CChannelPieces();
    CChannelPieces(const CChannelPieces&) = delete;
    CChannelPieces& operator=(const CChannelPieces&) = delete;

    // As CRecordFile::GetChannelDataSize; keeps the pieces it could open.
    uint8_t Measure(const std::string& dataPath, int code, int64_t& totalBytes);
    // As CRecordFile::ReadChannelWindow, over the pieces the last Measure kept.
    int ReadWindow(int code, void* output, int elementSize, int64_t skip, int count, uint8_t fill);
    // Closes the pieces; their buffers are kept for the next Measure.
    void Clear();

private:
    struct Piece {
        std::unique_ptr<CSafeStdioFile> file;  // open when the piece was too large to hold
        int64_t length;                        // as measured; the read takes the same bytes
        std::vector<uint8_t> held;             // the whole piece, read while measuring
    };
    int64_t holdLimit_;
    std::vector<Piece> pieces_;
    std::vector<std::vector<uint8_t>> spare_;
};
