#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "datastore/records/RecordLayout.h"

namespace records {

// How the data records of a channel join into its elements when a record's payload is not a
// whole number of elements (writers never lay one out, so only a damaged file has one).
enum class RecordJoin {
    // Each record counts its whole elements; the bytes of a part element at its end are
    // passed over. The window readers of the record format work so.
    WholeElementsPerRecord,
    // The records of the channel follow one another as one stream of bytes, as the gathering
    // read joins them: an element split between two records is put together from both.
    ByteStream,
};

// Takes a run of a window's elements: bytes where a piece stores them, null where a fill
// record stands for them.
using WindowRunTaker = std::function<void(const uint8_t* bytes, int64_t elements)>;

// A window of a channel's elements being taken out of its pieces in order: the one walk over
// a channel's data and fill records that every reader of samples goes through.
class ChannelWindow {
public:
    // Elements skip to skip + count - 1 of the channel's code (none when count is 0 or less);
    // fill runs give `fill` bytes where an element is put together from them and a record's
    // payload.
    ChannelWindow(int code, int elementSize, int64_t skip, int64_t count, RecordJoin join, uint8_t fill = 0);

    bool Full() const { return stored_ >= count_; }
    // ByteStream: a record of the code reached past the window's last byte, so no later piece
    // can add to it. A stream that ends exactly there goes on to the next record.
    bool PassedEnd() const { return passedEnd_; }
    // Elements handed out so far.
    int64_t Stored() const { return stored_; }
    // Whether any data or fill record of the code held a byte, inside the window or before it.
    bool MetSamples() const { return metBytes_; }
    // Whether the walk has nothing more to look for.
    bool Done() const;
    // Whether the bytes of part of an element wait for the next record of the code.
    bool Carrying() const { return carried_ > 0; }

    // Data records of the code before the window are passed over by their elements, fill
    // records of the code count the same way; the runs inside the window are handed to take.
    void WalkFrom(const std::vector<uint8_t>& piece, const WindowRunTaker& take);
    // As WalkFrom, copying the runs to out from its start, fill runs as fill bytes.
    void TakeFrom(const std::vector<uint8_t>& piece, uint8_t* out);
    // One record of a piece, as WalkFrom takes each: a data or fill record of the code gives
    // its runs, any other is passed over.
    void TakeRecord(const RecordHead& head, const uint8_t* payload, const WindowRunTaker& take);

private:
    // Hands out up to `elements` elements of a record (bytes null: a fill run).
    void TakeRun(const uint8_t* bytes, int64_t elements, const WindowRunTaker& take);
    // Takes `size` bytes of the stream; for ByteStream, a part element is carried over.
    void TakeBytes(const uint8_t* payload, int64_t size, const WindowRunTaker& take);

    int code_;
    int elementSize_;
    int64_t skip_;
    int64_t count_;
    RecordJoin join_;
    uint8_t fill_;
    int64_t endByte_;  // ByteStream: the stream's bytes up to the window's end
    int64_t stored_ = 0;
    int64_t streamBytes_ = 0;
    bool metBytes_ = false;
    bool passedEnd_ = false;
    std::vector<uint8_t> carry_;  // ByteStream: the part element met at a record's end
    int carried_ = 0;
};

}  // namespace records
