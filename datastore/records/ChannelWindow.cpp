#include "datastore/records/ChannelWindow.h"

#include <algorithm>
#include <cstring>

#include "datastore/records/RecordLayout.h"

namespace records {

void ChannelWindow::WalkFrom(const std::vector<uint8_t>& piece, const WindowRunTaker& take)
{
    RecordCursor cursor(piece);
    RecordHead head;
    while (stored < count && cursor.Next(head)) {
        const uint8_t* payload = cursor.Payload(head);
        bool isData = IsDataOfCode(head, code);
        if (!isData && !IsFillOfCode(head, payload, code)) continue;
        int64_t elements = (isData ? head.PayloadLength() : FillByteCount(payload)) / elementSize;
        if (skip >= elements) {
            skip -= elements;
            continue;
        }
        int64_t run = std::min(elements - skip, count - stored);
        take(isData ? payload + skip * elementSize : nullptr, run);
        stored += run;
        skip = 0;
    }
}

void ChannelWindow::TakeFrom(const std::vector<uint8_t>& piece)
{
    WalkFrom(piece, [this](const uint8_t* bytes, int64_t elements) {
        uint8_t* to = out + stored * elementSize;
        if (bytes) std::memcpy(to, bytes, size_t(elements * elementSize));
        else std::memset(to, fill, size_t(elements * elementSize));
    });
}

}  // namespace records
