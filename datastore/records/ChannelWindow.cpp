#include "datastore/records/ChannelWindow.h"

#include <algorithm>
#include <cstring>

#include "datastore/records/RecordLayout.h"

namespace records {

void ChannelWindow::TakeFrom(const std::vector<uint8_t>& piece)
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
        int64_t take = std::min(elements - skip, count - stored);
        uint8_t* to = out + stored * elementSize;
        if (isData) std::memcpy(to, payload + skip * elementSize, size_t(take * elementSize));
        else std::memset(to, fill, size_t(take * elementSize));
        stored += take;
        skip = 0;
    }
}

}  // namespace records
