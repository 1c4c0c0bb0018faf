/*
 * Walks a channel's records in order and hands out the runs of elements a window covers. WalkFrom
 * passes each record to TakeRecord, which turns a data payload or a fill count of the code into
 * bytes for TakeBytes. TakeBytes counts whole elements per record or, for a byte stream, joins a
 * part element across records in carry_. TakeRun spends skip_ first, then hands out up to count_ -
 * stored_. State carries over between calls, so pieces must be walked in their stored order.
 */
#include "datastore/records/ChannelWindow.h"

#include <algorithm>
#include <cstring>

#include "datastore/records/RecordLayout.h"

namespace records {

ChannelWindow::ChannelWindow(int code, int elementSize, int64_t skip, int64_t count, RecordJoin join, uint8_t fill)
    : code_(code), elementSize_(std::max(elementSize, 1)), skip_(std::max<int64_t>(0, skip)), count_(count),
      join_(join), fill_(fill), endByte_((skip_ + std::max<int64_t>(count, 0)) * elementSize_)
{
    if (join_ == RecordJoin::ByteStream) carry_.resize(size_t(elementSize_));
}

bool ChannelWindow::Done() const
{
    // An empty window still looks for the first sample byte, so that it can tell a channel
    // that holds samples from one that holds none.
    if (join_ == RecordJoin::ByteStream) return passedEnd_;
    // With count 0, Full is true at once, so the walk goes on until a byte of the code is met.
    return Full() && metBytes_;
}

void ChannelWindow::TakeRun(const uint8_t* bytes, int64_t elements, const WindowRunTaker& take)
{
    if (elements <= 0 || Full()) return;
    if (skip_ >= elements) {
        skip_ -= elements;
        return;
    }
    // Element size 2, skip 3, a record of 5 elements and room for 10: 2 elements starting at byte
    // 6 are handed out.
    const int64_t run = std::min(elements - skip_, count_ - stored_);
    take(bytes ? bytes + skip_ * elementSize_ : nullptr, run);
    stored_ += run;
    skip_ = 0;
}

void ChannelWindow::TakeBytes(const uint8_t* payload, int64_t size, const WindowRunTaker& take)
{
    if (size > 0) metBytes_ = true;
    if (join_ == RecordJoin::WholeElementsPerRecord) {
        TakeRun(payload, size / elementSize_, take);
        return;
    }
    streamBytes_ += size;
    if (streamBytes_ > endByte_) passedEnd_ = true;
    if (Full()) return;
    int64_t at = 0;
    if (carried_ > 0) {
        // Element size 4 with 3 bytes carried and a 6-byte record: 1 byte completes the element, 1
        // whole element follows, and 1 byte is carried.
        const int64_t n = std::min<int64_t>(elementSize_ - carried_, size);
        if (payload) std::memcpy(carry_.data() + carried_, payload, size_t(n));
        else std::memset(carry_.data() + carried_, fill_, size_t(n));
        carried_ += int(n);
        at = n;
        if (carried_ < elementSize_) return;
        carried_ = 0;
        TakeRun(carry_.data(), 1, take);
    }
    const int64_t whole = (size - at) / elementSize_;
    TakeRun(payload ? payload + at : nullptr, whole, take);
    at += whole * elementSize_;
    if (at < size) {
        carried_ = int(size - at);
        if (payload) std::memcpy(carry_.data(), payload + at, size_t(carried_));
        else std::memset(carry_.data(), fill_, size_t(carried_));
    }
}

void ChannelWindow::WalkFrom(const std::vector<uint8_t>& piece, const WindowRunTaker& take)
{
    RecordCursor cursor(piece, PastEnd::givesDataBeforeCut);
    RecordHead head;
    while (!Done() && cursor.Next(head)) TakeRecord(head, cursor.Payload(head), take);
}

void ChannelWindow::TakeRecord(const RecordHead& head, const uint8_t* payload, const WindowRunTaker& take)
{
    if (IsDataOfCode(head, code_)) TakeBytes(payload, head.PayloadLength(), take);
    else if (IsFillOfCode(head, payload, code_)) TakeBytes(nullptr, FillByteCount(payload), take);
}

void ChannelWindow::TakeFrom(const std::vector<uint8_t>& piece, uint8_t* out)
{
    WalkFrom(piece, [this, out](const uint8_t* bytes, int64_t elements) {
        // stored_ still counts only the earlier runs here, since TakeRun adds this run after take
        // returns.
        uint8_t* to = out + stored_ * elementSize_;
        if (bytes) std::memcpy(to, bytes, size_t(elements * elementSize_));
        else std::memset(to, fill_, size_t(elements * elementSize_));
    });
}

}  // namespace records
