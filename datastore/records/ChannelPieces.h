#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datastore/records/ChannelWindow.h"
#include "datastore/records/FileStamp.h"

class CSafeStdioFile;

// The pieces of one channel's data file, opened once to be measured and then read: the
// measure of CRecordFile::GetChannelDataSize and the window of CRecordFile::ReadChannelWindow
// without opening a piece twice. The pieces stay open while the object lives, and a second
// measure of the same channel whose pieces are all as they were takes what the first found.
class CChannelPieces {
public:
    // Pieces are read whole while measuring and held for the read, until they add up to
    // holdLimit bytes; the rest are measured from their record heads and read again.
    explicit CChannelPieces(int64_t holdLimit = int64_t(4) << 20);
    ~CChannelPieces();
    CChannelPieces(const CChannelPieces&) = delete;
    CChannelPieces& operator=(const CChannelPieces&) = delete;

    // Whom a measure's pieces serve: the read that follows it, or also a later measure of the
    // same channel, for which each piece is stamped as it is opened.
    enum class Serving { read, laterMeasure };

    // As CRecordFile::GetChannelDataSize; keeps the pieces it could open.
    uint8_t Measure(const std::string& dataPath, int code, int64_t& totalBytes,
                    Serving serving = Serving::laterMeasure);
    // As CRecordFile::ReadChannelWindow, over the pieces the last Measure kept.
    int ReadWindow(int code, void* output, int elementSize, int64_t skip, int count, uint8_t fill);
    // The window's elements where they lie in the held pieces, run by run, without a copy: only
    // when every piece the window reaches is held and passes its check and the window is there
    // whole. False, with nothing handed out, otherwise.
    bool WalkHeldWindow(int code, int elementSize, int64_t skip, int64_t count, const records::WindowRunTaker& take);
    // Closes the pieces; their buffers are kept for the next Measure.
    void Clear();

private:
    struct Piece {
        std::string path;
        FileStamp stamp;                       // as opened, for a later measure; else unknown
        int64_t length = 0;                    // the bytes the read takes
        std::unique_ptr<CSafeStdioFile> file;  // open when the piece was too large to hold
        std::vector<uint8_t> held;             // the whole piece, read while measuring
        bool verified = false;                 // held and found to pass its check
    };
    // Reads an open piece whole into its held bytes when it fits in `room` bytes; its length
    // either way. False when it cannot be read.
    bool ReadPiece(CSafeStdioFile& file, Piece& piece, int64_t room, Serving serving);
    // Whether a held piece passes its check; it is checked once.
    static bool Verified(Piece& piece);
    // Whether the pieces held are those of the channel as it stands on disk now.
    bool HoldsUnchanged(const std::string& dataPath, int code) const;

    int64_t holdLimit_;
    std::vector<Piece> pieces_;
    std::vector<std::vector<uint8_t>> spare_;
    std::string measuredPath_;
    int measuredCode_ = -1;
    int64_t measuredBytes_ = 0;
    int64_t measuredAt_ = 0;  // FileStamp::ClockNow before the first piece was opened
};
